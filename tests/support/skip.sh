# Sourced by the test scripts: how a script stops when it cannot test.
#
# skip REASON: exit 77 (skipped); under CI (ZORVEX_CI set) exit 1, because CI
# installs every tool and service the tests use, so the skip names a fault of
# the set-up and would otherwise pass silently.
skip() {
  if [[ -n ${ZORVEX_CI:-} ]]; then
    echo "FAIL: $* (a skip under CI is a failure)"
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}

# skip_sandboxed REASON: exit 77 (skipped) even under CI, for what the machine's
# sandbox decides and no set-up can give, such as the right to mount.
skip_sandboxed() {
  echo "skipped (not allowed on this machine): $*"
  exit 77
}
