#!/usr/bin/env bash
# Makes the short animation videos of the sample project (sample/Animations):
# the welcome video and the approach video of the sample vehicle (brand 4,
# propulsion 0), two seconds each, Theora in Ogg, which the Qt Multimedia
# back end of the desktop plays with the GStreamer base plug-ins alone.
# Needs ffmpeg (scripts/bootstrap installs it). Run it again only to change
# the videos; the results are checked in.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/sample/Animations"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"

# $1 file, $2 background colour, $3 text, $4 text position (ffmpeg expressions)
make_video() {
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=$2:s=1000x488:d=2:r=25" \
    -vf "drawtext=fontfile=$font:text='$3':fontcolor=white:fontsize=96:$4:alpha='min(1,t)'" \
    -c:v libtheora -q:v 5 -an -map_metadata -1 -fflags +bitexact "$out/$1"
}

make_video Welcome_4.ogv 0x102040 Welcome "x=(w-tw)/2:y=(h-th)/2"
make_video Approach_4_0.ogv 0x203010 Approach "x=(w-tw)*t/2:y=(h-th)/2"
ls -l "$out"/*.ogv
