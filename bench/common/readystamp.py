"""Start to ready of a program that prints "ready <monotonic clock in ns>" (--ready-stamp)."""
import subprocess
import time


def ready_ms(command):
    """Milliseconds from starting command to its ready stamp; None when it printed none."""
    t0 = time.monotonic_ns()
    out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    stamps = [int(l.split()[1]) for l in out.splitlines() if l.startswith("ready ")]
    return (stamps[0] - t0) / 1e6 if stamps else None


def rotated(count, turn):
    """The positions 0..count-1 starting at turn, so that no command always goes first."""
    order = list(range(count))
    return order[turn % count:] + order[:turn % count]
