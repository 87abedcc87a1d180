#!/usr/bin/env bash
# Makes the short videos of the sample project, two seconds each:
# - sample/Animations: the welcome video and the approach video of the sample
#   vehicle (brand 4, propulsion 0), Theora in Ogg, which the Qt Multimedia
#   back end of the desktop plays with the GStreamer base plug-ins alone;
# - the pictures of the start-up and shut-down animations' screens (1001,
#   1002), which those animations show while they run (no video plays then),
#   in the look of the two videos, at the centre display's size
#   (sample/project/assets/default/startup_animation.png and
#   shutdown_animation.png);
# - sample/Animations_Common/VL00: park-assist guidance videos of the sample
#   vehicle (model 0), VP9 in MP4 (the park-assist screens name .mp4 files),
#   which the GStreamer good plug-ins play.
# Needs ffmpeg (scripts/bootstrap installs it). Run it again only to change
# the videos; the results are checked in.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/sample/Animations"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"

# $1 file, $2 background colour, $3 text, $4 text position (ffmpeg expressions)
make_video() {
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=$2:s=1000x488:d=2:r=25" \
    -vf "drawtext=fontfile=$font:text='$3':fontcolor=white:fontsize=96:$4:alpha='min(1,t)'" \
    -c:v libtheora -q:v 5 -an -map_metadata -1 -fflags +bitexact "$out/$1"
}

make_video Welcome_4.ogv 0x102040 Welcome "x=(w-tw)/2:y=(h-th)/2"
make_video Approach_4_0.ogv 0x203010 Approach "x=(w-tw)*t/2:y=(h-th)/2"
ls -l "$out"/*.ogv

# $1 file, $2 background colour, $3 text
make_still() {
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=$2:s=1824x880:d=1:r=1" \
    -vf "drawtext=fontfile=$font:text='$3':fontcolor=white:fontsize=176:x=(w-tw)/2:y=(h-th)/2" \
    -frames:v 1 -map_metadata -1 -fflags +bitexact "$root/sample/project/assets/default/$1"
}

make_still startup_animation.png 0x102040 Starting
make_still shutdown_animation.png 0x301018 Goodbye
ls -l "$root"/sample/project/assets/default/*_animation.png

guidance="$root/sample/Animations_Common/VL00"
mkdir -p "$guidance"

# $1 file, $2 text, $3 the path of the car across the picture (the x of an
# overlay, an ffmpeg expression of the time t)
make_guidance_video() {
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=0x203040:s=1000x488:d=2:r=25" \
    -f lavfi -i "color=c=0x40c060:s=160x80:d=2:r=25" \
    -filter_complex "[0][1]overlay=x='$3':y=300,drawtext=fontfile=$font:text='$2':fontcolor=white:fontsize=72:x=(w-tw)/2:y=60" \
    -c:v libvpx-vp9 -crf 40 -b:v 0 -cpu-used 4 -threads 1 -pix_fmt yuv420p \
    -an -map_metadata -1 -fflags +bitexact -f mp4 "$guidance/$1"
}

# Every guidance video the park-assist screens name: file, caption, path of
# the car (left-hand manoeuvres drive from the right).
while IFS='|' read -r file caption path; do
  [ -n "$file" ] && make_guidance_video "$file" "$caption" "$path"
done <<'TABLE'
Perp_SpotFound_Right.mp4|Space found|120+300*t
Perp_SpotFound_Left.mp4|Space found|720-300*t
Parallel_SpotFound_Right.mp4|Space found|120+300*t
Parallel_SpotFound_Left.mp4|Space found|720-300*t
Perp_Instruction_Right.mp4|Turn right|420+100*t
Perp_Instruction_Left.mp4|Turn left|420-100*t
Parallel_Instruction_Right.mp4|Reverse right|520-100*t
Parallel_Instruction_Left.mp4|Reverse left|320+100*t
Parallel_Right_Exit_Out.mp4|Shift to reverse|620-150*t
Parallel_Left_Exit_Out.mp4|Shift to reverse|220+150*t
TABLE
ls -l "$guidance"/*.mp4
