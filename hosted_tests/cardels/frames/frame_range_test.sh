#!/usr/bin/env bash
# `cardelhost render --frames` as a user runs it, on a scene that changes
# from frame to frame (animated_scene.lua beside this script):
# - a frame is the same byte for byte whichever process, chunk or thread
#   count rendered it, and whatever frames came before it in the process;
# - --skip-existing renders only the frames that are missing;
# - a render killed half way leaves no truncated picture under a frame's name;
# - bad input ends with its message and exit status before any work, and
#   leaves the frames already written as they were.
#
#   frame_range_test.sh CARDELHOST PLUGINS ASSETS WORK
set -euo pipefail
absolute() { [[ $1 == /* ]] && echo "$1" || echo "$PWD/$1"; }
host=$(absolute "$1") plugins=$(absolute "$2") assets=$(absolute "$3") work=$(absolute "$4")
scene="$(cd "$(dirname "$0")" && pwd)/animated_scene.lua"
rm -rf "$work" && mkdir -p "$work"
cd "$work"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
render() { "$host" --plugins "$plugins" render "$scene" "$assets" --camera Cam --size 64x48 "$@"; }

# One process walks the whole range; others render parts of it, starting
# elsewhere, in other orders of work, on one thread.
mkdir range single chunk
render --frames 0-20:4 -o range/f_####.png 2>/dev/null
for f in 8 20; do render --frames $f-$f -o single/f_####.png 2>/dev/null; done
render --frames 12-20:4 --threads 1 -o chunk/f_####.png 2>/dev/null
[[ $(ls range) == "$(printf 'f_%04d.png\n' 0 4 8 12 16 20)" ]] || fail "the range wrote $(ls range | tr '\n' ' ')"
for f in single/* chunk/*; do
  cmp -s "$f" "range/${f#*/}" || fail "$f differs from the same frame rendered within the range"
done
! cmp -s range/f_0000.png range/f_0020.png || fail "frames 0 and 20 are the same picture: nothing moved"
! cmp -s range/f_0016.png range/f_0020.png || fail "frames 16 and 20 are the same picture: nothing moved"

# --skip-existing: a missing frame is rendered again, one that is there is
# kept even when it is not what the render would make.
cp -r range again
rm again/f_0008.png
echo "kept" >again/f_0012.png
render --frames 0-20:4 --skip-existing -o again/f_####.png 2>skip.log
cmp -s again/f_0008.png range/f_0008.png || fail "--skip-existing did not render the missing frame 8 again"
[[ $(cat again/f_0012.png) == kept ]] || fail "--skip-existing rendered frame 12 over the file that was there"
grep -q "5 of 6 frames already written, 1 to render" skip.log || fail "--skip-existing said: $(cat skip.log)"

# Killed half way: whatever lies under a frame's name is a whole picture.
mkdir killed
render --frames 0-400:4 -o killed/f_####.png 2>/dev/null &
pid=$!
for ((i = 0; i < 600; ++i)); do
  compgen -G "killed/f_*.png" >/dev/null && break
  sleep 0.05
done
{ kill -KILL "$pid" && wait "$pid"; } 2>/dev/null || true
for f in killed/f_*.png; do
  [[ $(tail -c 8 "$f" | head -c 4) == IEND ]] || fail "$f is a truncated picture"
  [[ ! -f range/${f#*/} ]] || cmp -s "$f" "range/${f#*/}" || fail "$f differs from the range's"
done

# Bad input: its message and status, and the frames of the folder unchanged.
touch a_file
before=$(cksum range/*)
while IFS='|' read -r status expect args; do
  read -ra words <<<"$args"
  rc=0
  out=$(render "${words[@]}" 2>&1) || rc=$?
  [[ $rc == "$status" ]] || fail "render $args: exit status $rc, not $status: $out"
  [[ $out == *"$expect"* ]] || fail "render $args said \"$out\", not \"$expect\""
  [[ $(cksum range/*) == "$before" ]] || fail "render $args changed the frames already written"
  [[ $(ls range) == "$(printf 'f_%04d.png\n' 0 4 8 12 16 20)" ]] || fail "render $args left $(ls range)"
done <<'EOF'
2|the last frame 2 comes before the first 5|--frames 5-2 -o range/f_####.png
2|the step 0 is below 1|--frames 0-10:0 -o range/f_####.png
2|"a-b" is not FIRST-LAST or FIRST-LAST:STEP|--frames a-b -o range/f_####.png
2|holds no #s where the frame number goes|--frames 0-4 -o range/f_0000.png
2|--frame and --frames do not go together|--frame 3 --frames 0-4 -o range/f_####.png
2|--skip-existing goes with --frames|--skip-existing -o range/f_0000.png
1|the folder "missing" for the frames does not exist|--frames 0-4 -o missing/f_####.png
1|the folder "a_file" for the frames is not a folder|--frames 0-4 -o a_file/f_####.png
1|there is no node named "Nope"|--camera Nope --frames 0-20:4 -o range/f_####.png
1|the node "Sun" is not a camera|--camera Sun --frames 0-20:4 -o range/f_####.png
EOF
echo "frame ranges: all checks passed"
