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
#
#   tools/sample_videos/make_sample_videos.sh   rewrite the videos and pictures
set -euo pipefail
if [[ "${1:-}" == -h || "${1:-}" == --help ]]; then sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0; fi
if [ $# -gt 0 ]; then
  echo "usage: tools/sample_videos/make_sample_videos.sh (no arguments; --help tells more)" >&2
  exit 2
fi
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

# The guidance videos carry no words: the park-assist pages write their own
# (the title and the buttons in the upper 290 pixels of the centre display),
# so the video's upper part (above y 210 of its 1000 x 488, the display's
# upper 378 pixels) is the plain background, and the scene lies below it,
# above the bars along the display's bottom: the lane the car drives in, the
# row of parking spaces beside it (on the car's right: below the lane for a
# car driving to the right, for one driving to the left its left), parked
# cars in the row and the free space, outlined, green once found.
# check_guidance_videos.py checks the upper part.
background=0x203040
asphalt=0x3a3f48
line=0xd8dde4
parked=0x59606c
found=0x40c060

# $1 parallel or perp, $2 the free space's slot, $3 its outline colour:
# the filters that draw the lane and the row of spaces.
scene() {
  local kind=$1 free=$2 outline=$3 k boxes
  boxes="drawbox=x=0:y=210:w=1000:h=278:color=$asphalt:t=fill,drawbox=x=0:y=212:w=1000:h=4:color=$line:t=fill"
  for k in 0 1 2 3 4 5 6 7 8 9; do
    boxes+=",drawbox=x=$((k * 100 + 20)):y=318:w=60:h=4:color=$line:t=fill"
  done
  if [ "$kind" = parallel ]; then
    # Five spaces of 200 along the row, cars lengthways.
    for k in 0 1 2 3 4; do
      if [ "$k" -eq "$free" ]; then
        boxes+=",drawbox=x=$((k * 200 + 4)):y=340:w=192:h=100:color=$outline:t=4"
      else
        boxes+=",drawbox=x=$((k * 200 + 15)):y=360:w=170:h=60:color=$parked:t=fill"
      fi
    done
  else
    # Ten spaces of 100 across the row, cars nose in.
    for k in 0 1 2 3 4 5 6 7 8 9; do
      boxes+=",drawbox=x=$((k * 100)):y=336:w=4:h=112:color=$line:t=fill"
      if [ "$k" -eq "$free" ]; then
        boxes+=",drawbox=x=$((k * 100 + 8)):y=340:w=88:h=104:color=$outline:t=4"
      else
        boxes+=",drawbox=x=$((k * 100 + 20)):y=344:w=64:h=96:color=$parked:t=fill"
      fi
    done
  fi
  printf '%s' "$boxes"
}

# $1 file, $2 parallel or perp, $3 the free space's slot, $4 found (1) or not
# (0), $5 the path of the car along the lane (the x of an overlay, an ffmpeg
# expression of the time t)
make_guidance_video() {
  local outline=$line
  [ "$4" = 1 ] && outline=$found
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=$background:s=1000x488:d=2:r=25" \
    -f lavfi -i "color=c=$found:s=150x60:d=2:r=25" \
    -filter_complex "[0]$(scene "$2" "$3" "$outline")[s];[s][1]overlay=x='$5':y=240" \
    -c:v libvpx-vp9 -crf 40 -b:v 0 -cpu-used 4 -threads 1 -pix_fmt yuv420p \
    -an -map_metadata -1 -fflags +bitexact -f mp4 "$guidance/$1"
}

# Every guidance video the park-assist screens name, with what its page says:
# file, kind of space, free slot, found, path of the car. The instructions
# ("Drive forward slowly: the space is on the right") drive slowly towards
# the space; the spots found ("Stop: parallel space on the right") stop beside
# it, outlined green; the shifts to reverse ("Stop and shift to reverse")
# back from past the space towards it.
while IFS='|' read -r file kind free isFound path; do
  [ -n "$file" ] && make_guidance_video "$file" "$kind" "$free" "$isFound" "$path"
done <<'TABLE'
Perp_Instruction_Right.mp4|perp|7|0|80+90*t
Perp_Instruction_Left.mp4|perp|2|0|770-90*t
Parallel_Instruction_Right.mp4|parallel|3|0|80+90*t
Parallel_Instruction_Left.mp4|parallel|1|0|770-90*t
Perp_SpotFound_Right.mp4|perp|7|1|min(120+300*t\,680)
Perp_SpotFound_Left.mp4|perp|2|1|max(730-300*t\,170)
Parallel_SpotFound_Right.mp4|parallel|3|1|min(120+330*t\,780)
Parallel_SpotFound_Left.mp4|parallel|1|1|max(730-330*t\,70)
Parallel_Right_Exit_Out.mp4|parallel|3|1|780-60*t
Parallel_Left_Exit_Out.mp4|parallel|1|1|70+60*t
TABLE
ls -l "$guidance"/*.mp4
