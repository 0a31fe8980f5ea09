#!/usr/bin/env bash
# A private PulseAudio server for the tests, the soak and the benchmark: its
# own folder, no D-Bus, and one pipe sink whose output a reader drains,
# logging every sound played (start as Unix time, length in seconds, peak
# sample; scripts/sink_reader.py).
# Usage: source scripts/pulseaudio.sh; sound_start_server DIR; ...; sound_stop_server
# sound_start_server exports PULSE_SERVER (Wine's PulseAudio driver uses it)
# and SOUND_LOG; sound_mute / sound_unmute hide the server from the Wine
# processes started afterwards, and sound_start_server DIR again after
# sound_stop_server brings it back at the same address.
sound_start_server() {
  local dir=$1 root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mkdir -p "$dir"
  chmod 700 "$dir"
  SOUND_DIR=$dir
  SOUND_LOG=$dir/sounds.log
  SOUND_ADDRESS="unix:$dir/native"
  export SOUND_LOG SOUND_ADDRESS
  touch "$SOUND_LOG"
  rm -f "$dir/sink"
  mkfifo "$dir/sink"
  python3 "$root/scripts/sink_reader.py" "$dir/sink" "$SOUND_LOG" &
  SOUND_READER_PID=$!
  # The server's own state and runtime files stay in DIR too.
  HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir PULSE_STATE_PATH=$dir \
    PULSE_RUNTIME_PATH=$dir DBUS_SESSION_BUS_ADDRESS=disabled: \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    --load="module-pipe-sink file=$dir/sink sink_name=carvella format=s16le rate=44100 channels=1 use_system_clock_for_timing=yes" \
    >"$dir/server.log" 2>&1 &
  SOUND_SERVER_PID=$!
  local _
  for _ in $(seq 100); do
    if PULSE_SERVER=$SOUND_ADDRESS pactl info >/dev/null 2>&1; then
      export PULSE_SERVER=$SOUND_ADDRESS
      return 0
    fi
    kill -0 "$SOUND_SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "sound: the PulseAudio server did not start (log: $dir/server.log)" >&2
  sound_stop_server
  return 1
}

# Uses the sound server that the environment names (PULSE_SERVER and
# SOUND_LOG, as scripts/test.sh sets them), or else starts one in DIR; only a
# server started here is stopped by sound_stop_server.
# Usage: sound_use_server DIR
sound_use_server() {
  [[ -n ${SOUND_LOG:-} && -n ${PULSE_SERVER:-} ]] && return 0
  sound_start_server "$1"
}

# Stops the server and its reader started by this shell; nothing otherwise.
sound_stop_server() {
  local _
  if [[ -n "${SOUND_SERVER_PID:-}" ]]; then
    kill "$SOUND_SERVER_PID" 2>/dev/null
    wait "$SOUND_SERVER_PID" 2>/dev/null
  fi
  if [[ -n "${SOUND_READER_PID:-}" ]]; then
    # The reader logs the last sound and ends when the sink's writer has gone;
    # one that never had a writer waits for ever, so it is stopped.
    for _ in $(seq 20); do
      kill -0 "$SOUND_READER_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$SOUND_READER_PID" 2>/dev/null
    wait "$SOUND_READER_PID" 2>/dev/null
  fi
  SOUND_SERVER_PID=
  SOUND_READER_PID=
  return 0
}

# A socket where no server listens: Wine then finds no sound device (and
# libpulse starts no server of its own).
sound_mute() { export PULSE_SERVER="unix:${SOUND_DIR:-/nonexistent}/absent"; }
sound_unmute() { export PULSE_SERVER=$SOUND_ADDRESS; }
