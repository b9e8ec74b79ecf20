# Sourced by the scripts that drive the real window. start_xvfb FILE starts an
# Xvfb on a free display number, exports DISPLAY and returns only once the
# display answers. -noreset: an X server otherwise resets whenever its last
# client leaves, and a program started during the reset (the next one after
# the previous was closed) fails with "could not connect to display".
# The caller kills the pid left in xvfb_pid.
start_xvfb() {
  local number_file=$1
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [[ -s "$number_file" ]]; then
      export DISPLAY=":$(cat "$number_file")"
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start or does not answer" >&2
  return 1
}
