#!/usr/bin/env bash
# Runs the probe against services that avahi-publish-service offers through a private
# avahi-daemon. Everything happens in a network and mount namespace of its own: a veth pair
# is its only link, /run is a fresh tmpfs and a private dbus-daemon stands in for the system
# bus, so nothing reaches the machine's network or its daemons.
set -euo pipefail
probe=$1

if [ "${2:-}" != --inside ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: a network namespace with a veth pair needs root"
    exit 77
  fi
  for tool in unshare ip dbus-daemon avahi-daemon avahi-publish-service; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is missing (scripts/install-deps installs it)"
      exit 77
    fi
  done
  if ! unshare --net --mount true 2>/dev/null; then
    echo "skipped: this machine allows no network namespace of our own"
    exit 77
  fi
  exec unshare --net --mount --propagation private -- "$0" "$probe" --inside
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits for a command to succeed: a loaded machine brings the daemons up late, but within a
# minute unless something is wrong.
await() {
  local what=$1
  shift
  for _ in $(seq 600); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "$what did not come up within a minute"
  exit 1
}

mount -t tmpfs tmpfs /run
mkdir -p /run/dbus /run/avahi-daemon
ip link set lo up
if ! ip link add vemo-mdns0 type veth peer name vemo-mdns1; then
  echo "skipped: this kernel makes no veth pair"
  exit 77
fi
ip addr add 10.77.0.1/24 dev vemo-mdns0
ip addr add 10.77.0.2/24 dev vemo-mdns1
ip link set vemo-mdns0 up
ip link set vemo-mdns1 up

cat >"$work/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
cat >"$work/avahi.conf" <<'CONF'
[server]
host-name=vemo-probe
use-ipv4=yes
use-ipv6=no
allow-interfaces=vemo-mdns0
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
[reflector]
enable-reflector=no
CONF

dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile &
pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/system_bus_socket
await "the bus" test -S /run/dbus/system_bus_socket

avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$work/avahi.conf" &
pids+=($!)

# The probe starts before the daemon is up: the adapter waits for it.
"$probe" _vemotest._tcp 90 "Receiver One=10.77.0.1:8123" "Zweiter Empfänger=10.77.0.1:8124" &
probe_pid=$!
# A publisher gives up at once on a daemon that is not yet on the bus; its socket comes before.
await "avahi-daemon" avahi-browse --all --terminate
avahi-publish-service "Receiver One" _vemotest._tcp 8123 &
pids+=($!)
avahi-publish-service "Zweiter Empfänger" _vemotest._tcp 8124 &
pids+=($!)
avahi-publish-service "Not a receiver" _other._tcp 8125 &
pids+=($!)
wait "$probe_pid"
