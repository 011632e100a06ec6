#!/usr/bin/env bash
# main_job_test.sh NINJA BUILD_DIR DEMO_SCRIPT
# Fails when the main job's target would build more than the render needs,
# misses a part of it, or is not what scripts/demo builds.
set -uo pipefail
ninja=$1 build=$2 demo=$3
commands=$("$ninja" -C "$build" -t commands main_job) || { echo "no target main_job"; exit 1; }
# What gets linked, one file a line: bin/cardelhost, plugins/cardels.dlo, ...
linked=$(grep -oE ' -o [^ ]+' <<<"$commands" | sed 's/^ -o //' | grep -v '\.o$' | sort -u)
echo "main_job links:"; sed 's/^/  /' <<<"$linked"
status=0
for needed in bin/cardelhost bin/make_tree_pictures; do
  grep -qx "$needed" <<<"$linked" || { echo "missing: $needed"; status=1; }
done
for plugin in "$build"/plugins/* "$build"/shaders/shaders/*; do
  name=${plugin#"$build"/}
  grep -qx "$name" <<<"$linked" || { echo "missing plug-in: $name"; status=1; }
done
if extra=$(grep -iE 'test|bench|fuzz|install|gtest|mingw|\.exe$' <<<"$linked"); then
  echo "builds more than the render needs:"; sed 's/^/  /' <<<"$extra"; status=1
fi
grep -qE -- '--target main_job( |$)' "$demo" || { echo "$demo does not build the target main_job"; status=1; }
exit $status
