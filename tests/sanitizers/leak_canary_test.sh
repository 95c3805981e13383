#!/usr/bin/env bash
# Runs the leak canary under the tests' sanitizer options: it must fail, and
# LeakSanitizer must name both of its own leaks.
# Usage: leak_canary_test.sh CANARY
set -uo pipefail
report=$("$1" 2>&1)
status=$?
[[ $status -ne 0 ]] || { echo "FAILED: the canary's leaks went unreported (status 0)"; exit 1; }
[[ "$report" == *"LeakSanitizer: detected memory leaks"* ]] ||
  { echo "FAILED: status $status without a leak report:"; echo "$report"; exit 1; }
for leak in LeakOnTheProgramThread LeakOnTheDisplayThread; do
  [[ "$report" == *"$leak"* ]] || { echo "FAILED: the leak in $leak was suppressed:"; echo "$report"; exit 1; }
done
echo "both leaks of our own code reported"
