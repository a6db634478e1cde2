#!/usr/bin/env python3
"""Typing benchmark: CPU time of the editor per typed key at the end of a 20 MB HTML page.

Each run starts the editor with the page (as bench/startup does: Xvfb, private bus, fresh HOME), waits
until it is idle, clicks into the text, and then measures with the CPU time of the process (all its
threads, in nanoseconds, sampled every 2 ms so that threads that end meanwhile count) and its children:
  end   - Ctrl+End (caret to the end of the page) until the editor is idle again,
  key   - typing TEXT there one key at a time (xdotool, DELAY ms apart) until idle, divided by the
          number of keys,
  save  - Ctrl+S of the changed page until idle.
The idle waits count: an editor that keeps working after a key is charged for it.

With --a11y the accessibility bus runs on each private session bus and a client listens to the text and
caret events of every application there (as a screen reader does), so the editors send them.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "startup"))
import run_startup_bench as sb  # noqa: E402

TEXT = "<p class=x>Ala ma kota</p>"
DELAY_MS = 60


def thread_ns(pids):
    """CPU time of every live thread of the processes, from the scheduler's statistics, by thread id."""
    times = {}
    for p in pids:
        try:
            tasks = os.listdir(f"/proc/{p}/task")
        except OSError:
            continue
        for t in tasks:
            try:
                with open(f"/proc/{p}/task/{t}/schedstat") as f:
                    times[(p, t)] = int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    return times


class CpuMeter:
    """CPU time of the processes' threads while it runs, sampled every few milliseconds so that a thread
    that ends meanwhile (an editor saving in the background) is still counted up to its last sample."""

    def __init__(self, pid):
        self.pid, self.first, self.last, self.done = pid, thread_ns(sb.tree(pid)), {}, threading.Event()
        self.last.update(self.first)
        self.thread = threading.Thread(target=self._sample, daemon=True)
        self.thread.start()

    def _sample(self):
        while not self.done.wait(0.002):
            self.last.update(thread_ns(sb.tree(self.pid)))

    def stop(self):
        self.done.set()
        self.thread.join()
        self.last.update(thread_ns(sb.tree(self.pid)))
        return sum(v - self.first.get(k, 0) for k, v in self.last.items()) / 1e9


def xdo(env, *args):
    subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)


LISTENER = """
import pyatspi
def heard(event):
    pass
pyatspi.Registry.registerEventListener(heard, "object:text-changed", "object:text-caret-moved",
                                       "object:text-selection-changed", "focus:")
pyatspi.Registry.start()
"""


def start_accessibility(env):
    """The accessibility bus and a listening client on the session bus of env; answers their ending."""
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True)
        if r.returncode == 0:
            break
        time.sleep(0.05)
    listener = subprocess.Popen([sys.executable, "-c", LISTENER], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)

    def stop():
        for p in (listener, launcher):
            sb.end_tree(p.pid)
            p.wait()
    return stop


def main_window(proc, env):
    for w in sb.visible_windows(proc.pid, env):
        if sb.is_main_window(w, env):
            return w
    return None


def measured(proc, deadline, action):
    """CPU seconds the editor spends on action() until it is idle again; None when it never is."""
    meter = CpuMeter(proc.pid)
    action()
    quiet = sb.wait_quiet(proc, deadline)
    spent = meter.stop()
    return None if quiet is None else spent


def typing_case(proc, env, deadline, result):
    win = main_window(proc, env)
    if win is None:
        result["note"] = "no main window"
        return
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", win], env=env, capture_output=True, text=True)
    geo = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    x, y = int(geo["X"]) + int(geo["WIDTH"]) * 6 // 10, int(geo["Y"]) + int(geo["HEIGHT"]) * 4 // 10
    xdo(env, "windowfocus", "--sync", win)
    xdo(env, "mousemove", str(x), str(y), "click", "1")
    sb.wait_quiet(proc, deadline)
    result["end"] = measured(proc, deadline, lambda: xdo(env, "key", "ctrl+End"))
    keys = measured(proc, deadline, lambda: xdo(env, "type", "--delay", str(DELAY_MS), TEXT))
    result["key_ms"] = None if keys is None else keys * 1000.0 / len(TEXT)
    result["save"] = measured(proc, deadline, lambda: (xdo(env, "key", "ctrl+s"), time.sleep(0.3)))
    result["end_ms"] = None if result["end"] is None else result["end"] * 1000.0
    result["save_ms"] = None if result["save"] is None else result["save"] * 1000.0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--zolvi", default=os.path.join(sb.REPO, "build", "Zolvi"), help="program folder of Zolvi")
    ap.add_argument("--runs", type=int, default=5, help="runs per editor (median is shown)")
    ap.add_argument("--display", type=int, default=94)
    ap.add_argument("--timeout", type=float, default=300.0)
    ap.add_argument("--editors", default="Zolvi,SciTE,Geany")
    ap.add_argument("--a11y", action="store_true", help="with the accessibility bus and a listening client")
    args = ap.parse_args()
    if args.a11y and not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        sys.exit("missing: at-spi2-core (and python3-pyatspi for the listening client)")

    for tool in ("Xvfb", "xdotool", "dbus-daemon", "dbus-send"):
        if not sb.shutil.which(tool):
            sys.exit(f"missing tool: {tool}")
    chosen = sb.choose_editors(args.zolvi, args.editors)

    work = tempfile.mkdtemp(prefix="zolvi-typing-")
    page = os.path.join(work, "bench20mb.html")
    xvfb = sb.start_xvfb(args.display)
    rows = []
    try:
        # The editors take turns, so that a change in the machine's load falls on all of them.
        runs = {e.name: [] for e in chosen}
        for _ in range(args.runs):
            for e in chosen:
                sb.make_html(page)   # every run types into the unchanged page
                runs[e.name].append(sb.run_one(e, page, args.display, args.timeout, work, typing_case,
                                               start_accessibility if args.a11y else None))
        for e in chosen:
            med = {}
            for k in ("key_ms", "end_ms", "save_ms", "peak_mb"):
                vals = [r[k] for r in runs[e.name] if r.get(k) is not None]
                med[k] = statistics.median(vals) if vals else None
            notes = ",".join(sorted({r["note"] for r in runs[e.name] if r["note"]}))
            rows.append((e.name, med, notes))
            print(f"  {e.name:6} key {sb.fmt(med['key_ms'], ' ms')} end {sb.fmt(med['end_ms'], ' ms')} "
                  f"save {sb.fmt(med['save_ms'], ' ms')} {notes}", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        sb.shutil.rmtree(work, ignore_errors=True)

    base = next((m for n, m, _ in rows if n == "SciTE"), None)
    print()
    print(f"load average: {' '.join(f'{v:.2f}' for v in os.getloadavg())}"
          f"{'; accessibility bus on, a client listening' if args.a11y else ''}")
    print(f"{'editor':7} {'key ms':>8} {'Ctrl+End ms':>11} {'save ms':>8} "
          f"{'key/SciTE':>9} {'end/SciTE':>9} {'save/SciTE':>10}  note")
    for name, m, notes in rows:
        ratio = lambda k: (f"{m[k] / base[k]:.2f}" if base and base[k] and m[k] is not None else "-")
        print(f"{name:7} {sb.fmt(m['key_ms']):>8} {sb.fmt(m['end_ms']):>11} {sb.fmt(m['save_ms']):>8} "
              f"{ratio('key_ms'):>9} {ratio('end_ms'):>9} {ratio('save_ms'):>10}  {notes}")


if __name__ == "__main__":
    main()
