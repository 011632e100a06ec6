#!/usr/bin/env bash
# The render farm end to end on a one-machine Slurm cluster of its own
# (scripts/farm cluster, under BUILD/farm-test, ports 6927 and 6928):
# - a short range of the fly-through, submitted in chunks, gives every frame
#   byte for byte as cardelhost renders it directly;
# - a task cancelled on purpose (scancel on one array element) leaves its
#   frames missing, collect names them, and a resubmission renders only
#   those, leaving the frames that are there untouched;
# - bad input (a malformed range, no #, a folder that cannot be made, an
#   unknown camera, no sbatch, the controller down) ends with a message and
#   a non-zero exit, submits nothing and leaves what was written.
# The daemons it started are stopped on every way out.
#
#   tests/farm/farm_test.sh [BUILD]      (BUILD: the build folder, build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
[[ $build == /* ]] || build=$PWD/$build
work=$build/farm-test
farm=$root/scripts/farm
export FARM_DIR=$work/cluster FARM_PORT=${FARM_TEST_PORT:-6927}
export CARDELHOST=$build/bin/cardelhost XDG_STATE_HOME=$work/state
unset SLURM_CONF
scene=$root/examples/flythrough.lua
assets=$build/examples
frames=0-100:20
size=96x54
names=(0000 0020 0040 0060 0080 0100)
# The frames' folder holds what a shell or Slurm would read as code or
# patterns: it must reach cardelhost and Slurm's log names as it is.
fd="$work/farm \$(touch pwned) 'q\" %A;x"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# A cluster left over from an interrupted run is stopped before its folder goes.
[[ -d $FARM_DIR ]] && "$farm" cluster stop >/dev/null 2>&1
rm -rf "$work"
mkdir -p "$work"
started=0
stop_cluster() {
  if ((started)); then "$farm" cluster stop >/dev/null 2>&1 || true; fi
}
trap stop_cluster EXIT
started=1
"$farm" cluster start
export SLURM_CONF=$FARM_DIR/slurm.conf

# Waits until no task of the job is pending or running (three minutes at most).
wait_job() {
  local i s
  for ((i = 0; i < 360; ++i)); do
    s=$("$farm" status "$1" || true)
    [[ $s == *" 0 running, 0 pending"* ]] && { echo "$s"; return; }
    sleep 0.5
  done
  fail "job $1 still runs after three minutes: $s"
}
submit() {
  "$farm" submit "$scene" "$assets" --frames "$frames" --chunk 2 --camera FlyCam --size "$size" "$@"
}

echo "== the range rendered directly, and on the farm in chunks of 2 frames"
mkdir -p "$work/direct"
"$CARDELHOST" render "$scene" "$assets" --camera FlyCam --size "$size" --frames "$frames" \
  -o "$work/direct/fly_####.png" >"$work/direct.log" 2>&1 || fail "the direct render failed: $(tail -n 3 "$work/direct.log")"
job=$(submit -o "$fd/fly_####.png")
wait_job "$job"
"$farm" status "$job" >/dev/null || fail "job $job has failed tasks"
for n in "${names[@]}"; do
  cmp -s "$fd/fly_$n.png" "$work/direct/fly_$n.png" ||
    fail "frame $n from the farm differs from the frame rendered directly"
done
"$farm" collect "$fd" --video "$work/farm.mp4"
[[ -z $(find "$work" "$PWD" -maxdepth 3 -name pwned) ]] || fail "a folder's name was run as a command"
[[ -f $fd/.farm/logs/${job}_0.log ]] || fail "the task's log is not where it was asked for: $(ls "$fd/.farm/logs")"
[[ -s $work/farm.mp4 ]] || fail "collect --video wrote no video"

echo "== one task cancelled, then the same submission again"
job=$(submit -o "$work/killed/fly_####.png")
for ((i = 0; i < 360; ++i)); do
  [[ $(squeue -h -j "${job}_1" -o %t 2>/dev/null) == R ]] && break
  sleep 0.5
done
scancel "${job}_1"
wait_job "$job"
! "$farm" status "$job" >/dev/null || fail "the cancelled task is not counted as failed"
rc=0
missing=$("$farm" collect "$work/killed" 2>&1) || rc=$?
[[ $rc != 0 && $missing == *"frames missing"* ]] || fail "collect after a cancelled task said: $missing"
echo "$missing"
# Whatever the cancelled task left under a frame's name is a whole frame.
before=()
for n in "${names[@]}"; do
  f=$work/killed/fly_$n.png
  [[ -f $f ]] || continue
  cmp -s "$f" "$work/direct/fly_$n.png" || fail "frame $n left by the cancelled job differs"
  before+=("$n $(stat -c '%i %Y' "$f")")
done
((${#before[@]} < ${#names[@]})) || fail "the cancelled task left no frame missing"
again=$(submit -o "$work/killed/fly_####.png")
wait_job "$again"
"$farm" status "$again" >/dev/null || fail "the resubmission $again has failed tasks"
for line in "${before[@]}"; do
  read -r n inode mtime <<<"$line"
  [[ $(stat -c '%i %Y' "$work/killed/fly_$n.png") == "$inode $mtime" ]] ||
    fail "the resubmission rendered frame $n again, which was there"
done
for n in "${names[@]}"; do
  cmp -s "$work/killed/fly_$n.png" "$work/direct/fly_$n.png" || fail "frame $n of the resubmission differs"
done
"$farm" collect "$work/killed" >/dev/null || fail "frames still missing after the resubmission"
echo "the resubmission rendered $((${#names[@]} - ${#before[@]})) missing frames, kept ${#before[@]}"

echo "== bad input: a message, a non-zero exit, nothing submitted or lost"
touch "$work/a_file"
mkdir -p "$work/nosbatch"
ln -s "$(command -v bash)" "$work/nosbatch/bash"
ln -s "$(command -v dirname)" "$work/nosbatch/dirname"
record=$(cat "$fd/.farm/range" "$fd/.farm/job")
sums=$(cksum "$fd"/fly_*.png)
check_refused() {
  local expect=$1 rc=0 out
  shift
  out=$("$@" 2>&1) || rc=$?
  [[ $rc != 0 ]] || fail "$* was accepted: $out"
  [[ $out == *"$expect"* ]] || fail "$* said \"$out\", not \"$expect\""
  [[ $(cat "$fd/.farm/range" "$fd/.farm/job") == "$record" ]] || fail "$* changed the record"
  [[ $(cksum "$fd"/fly_*.png) == "$sums" ]] || fail "$* changed the frames"
}
o=$fd/fly_####.png
check_refused "the last frame 2 comes before the first 5" submit -o "$o" --frames 5-2
check_refused "the step 0 is below 1" submit -o "$o" --frames 0-10:0
check_refused '"a-b" is not FIRST-LAST' submit -o "$o" --frames a-b
check_refused "holds no #s" submit -o "$fd/fly.png"
check_refused "cannot be made" submit -o "$work/a_file/fly_####.png"
check_refused 'there is no node named "Nope"' submit -o "$o" --camera Nope
check_refused "sbatch is not on the PATH" env PATH="$work/nosbatch" bash "$farm" submit "$scene" "$assets" \
  --frames "$frames" --chunk 2 --camera FlyCam --size "$size" -o "$o"
[[ -z $(squeue -h 2>/dev/null) ]] || fail "bad input left a job in the queue: $(squeue -h)"
"$farm" cluster stop
started=0
check_refused "the Slurm controller does not answer" submit -o "$o"
echo "farm: all checks passed"
