#!/usr/bin/env bash
# Lists the tests twice, in two processes: the lists must be the same, and no case may be named by
# its bytes (a dump like "24-byte object <...>" holds heap addresses and changes from run to run).
set -euo pipefail
tests=$1
first=$("$tests" --gtest_list_tests)
second=$("$tests" --gtest_list_tests)
if [ "$first" != "$second" ]; then
  echo "the test list differs between two runs:"
  diff <(echo "$first") <(echo "$second") | head -20
  exit 1
fi
if grep -n -e "-byte object <" <<<"$first"; then
  echo "these cases print as bytes: give their parameter a PrintTo and a name generator"
  exit 1
fi
