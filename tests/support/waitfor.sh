# Bounded waits for the scripts that start a desktop's servers; sourced, not run.
# Every wait ends: when its condition holds, when the process it waits on has ended, or at its
# limit. Giving up, it says on stderr what it waited for and what the process said in LOG.

said() {
  if [ -s "$1" ]; then
    echo "it said:" >&2
    cat "$1" >&2
  else
    echo "it said nothing" >&2
  fi
}

# wait_for WHAT PID LOG SECONDS COMMAND...: runs COMMAND until it succeeds; 1 when PID ended
# first, 2 when the limit passed.
wait_for() {
  local what=$1 pid=$2 log=$3 limit=$4 deadline
  shift 4
  deadline=$((SECONDS + limit))
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "gave up waiting for $what: it ended" >&2
      said "$log"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "gave up waiting for $what after $limit s" >&2
      said "$log"
      return 2
    fi
    sleep 0.05
  done
}

# end_process PID: asks PID to end, and makes it after 10 s.
end_process() {
  local pid=$1 deadline=$((SECONDS + 10))
  kill "$pid" 2>/dev/null || return 0
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# start NAME GOAL LOG SECONDS LAUNCH CONDITION: runs LAUNCH, which starts one process in the
# background, and waits until CONDITION holds (NAME to GOAL). A process that ended first is started
# once more: the next start is a new process. One that is still short of its goal at the limit is
# not: on a machine that slow a second start would only spend the check's remaining time.
# The process's id is left in $started, for the caller to end.
started=""
start() {
  local name=$1 goal=$2 log=$3 limit=$4 launch=$5 condition=$6 attempt outcome
  for attempt in 1 2; do
    [ "$attempt" = 1 ] || echo "starting $name again" >&2
    "$launch"
    started=$!
    outcome=0
    wait_for "$name to $goal" "$started" "$log" "$limit" "$condition" || outcome=$?
    [ "$outcome" = 0 ] && return 0
    end_process "$started"
    started=""
    [ "$outcome" = 1 ] || return 1
  done
  return 1
}
