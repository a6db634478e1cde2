#!/usr/bin/env python3
"""Whole-process start-up and file-opening benchmark: Zolvi against SciTE, Geany and Kate.

Every run starts one editor under a private Xvfb display and a private session bus, with a fresh HOME
(and for Zolvi a fresh copy of the program folder), and measures from the launch:
  window  - the first visible (mapped) top-level window of the process (xdotool --onlyvisible --pid),
  main    - the first visible window of at least 500x350 pixels (a splash screen does not count),
  idle    - the moment after which the CPU time of the process and its children stops growing for
            200 ms (measured after the window, and for a file after the document has appeared),
  peak    - VmHWM (peak resident memory) of the editor process, read before it is ended.
Cases: empty start-up, a generated 20 MB HTML file and a generated 100,000-line C file given on the
command line. A missing editor is skipped.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
CLK_TCK = os.sysconf("SC_CLK_TCK")
POLL = 0.01
QUIET = 0.2
MAIN_W, MAIN_H = 500, 350  # smaller windows (splash screens) are not the main window


# ---------------------------------------------------------------- test files

def make_html(path, size=20 * 1024 * 1024):
    """A windows-1250 page with Polish letters in every paragraph."""
    head = ("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"windows-1250\">\n<title>Test</title>\n"
            "<style>\nbody { font-family: sans-serif; color: #333; }\n.row { margin: 2px 0; }\n</style>\n"
            "<script>\nfunction hello(n) { return \"row \" + n; }\n</script>\n</head>\n<body>\n")
    tail = "</body>\n</html>\n"
    with open(path, "w", encoding="cp1250") as f:
        f.write(head)
        written = len(head)
        i = 0
        while written < size - len(tail):
            block = (f"<div class=\"row\" id=\"r{i}\"><!-- row {i} -->\n"
                     f"  <p>Akapit <b>{i}</b>: zażółć gęślą jaźń, with <a href=\"page{i % 97}.html\""
                     f" title=\"link {i}\">a link</a> and &amp; an entity.</p>\n"
                     f"  <table border=\"1\"><tr><td>{i}</td><td>{i * 7 % 1000}</td></tr></table>\n</div>\n")
            f.write(block)
            written += len(block)
            i += 1
        f.write(tail)


def make_c(path, lines=100_000):
    out = ["#include <stdio.h>\n", "#include <string.h>\n", "\n"]
    i = 0
    while len(out) < lines - 10:
        out += [f"/* Function {i}: sums a table. */\n",
                f"static int func_{i}(const int *t, int n)\n",
                "{\n",
                "    int s = 0; /* running sum */\n",
                "    for (int k = 0; k < n; ++k)\n",
                f"        s += t[k] * {i % 13 + 1};\n",
                f"    if (s > {i * 3}) printf(\"func_{i}: %d\\n\", s);\n",
                "    return s;\n",
                "}\n",
                "\n"]
        i += 1
    out += ["int main(void)\n", "{\n", "    int t[3] = {1, 2, 3};\n",
            "    return func_0(t, 3) > 0 ? 0 : 1;\n", "}\n"]
    out += ["\n"] * (lines - len(out))
    with open(path, "w", encoding="ascii") as f:
        f.writelines(out[:lines])


# ---------------------------------------------------------------- /proc helpers

def proc_children():
    kids = {}
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        try:
            with open(f"/proc/{d}/stat") as f:
                s = f.read()
        except OSError:
            continue
        ppid = int(s[s.rfind(")") + 2:].split()[1])
        kids.setdefault(ppid, []).append(int(d))
    return kids


def tree(pid):
    kids = proc_children()
    todo, seen = [pid], []
    while todo:
        p = todo.pop()
        seen.append(p)
        todo += kids.get(p, [])
    return seen


def cpu_ticks(pids):
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/stat") as f:
                s = f.read()
        except OSError:
            continue
        fields = s[s.rfind(")") + 2:].split()
        total += sum(int(x) for x in fields[11:15])  # utime stime cutime cstime
    return total


def vm_hwm_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


# ---------------------------------------------------------------- X and bus

def start_xvfb(display):
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sock = f"/tmp/.X11-unix/X{display}"
    for _ in range(500):
        if os.path.exists(sock):
            return xvfb
        time.sleep(0.01)
    xvfb.kill()
    sys.exit("Xvfb did not start")


def start_bus(env):
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                         env=env, capture_output=True, text=True, check=True).stdout.split()
    return out[0], int(out[1])


def visible_windows(pid, env):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                       env=env, capture_output=True, text=True)
    return r.stdout.split()


def is_main_window(win, env):
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", win], env=env, capture_output=True, text=True)
    geo = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    return int(geo.get("WIDTH", 0)) >= MAIN_W and int(geo.get("HEIGHT", 0)) >= MAIN_H


def window_names(wins, env):
    names = []
    for w in wins:
        r = subprocess.run(["xdotool", "getwindowname", w], env=env, capture_output=True, text=True)
        names.append(r.stdout.strip())
    return names


def end_tree(pid):
    pids = tree(pid)
    for p in pids:
        try:
            os.kill(p, signal.SIGKILL)
        except OSError:
            pass
    # Bus-activated services are not our children: wait until they are gone before their HOME is removed.
    for _ in range(200):
        if not any(os.path.exists(f"/proc/{p}") and not zombie(p) for p in pids):
            break
        time.sleep(0.01)


def zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            s = f.read()
        return s[s.rfind(")") + 2] == "Z"
    except OSError:
        return True


# ---------------------------------------------------------------- editors

class Editor:
    def __init__(self, name, exe, args=(), title_shows_file=True):
        self.name, self.exe, self.args, self.title_shows_file = name, exe, list(args), title_shows_file

    def available(self):
        return shutil.which(self.exe) is not None or os.access(self.exe, os.X_OK)

    def prepare(self, home):
        return [self.exe] + self.args, home

    def document_shown(self, pid, file, wins, env, home):
        if file is None:
            return True
        base = os.path.basename(file)
        return any(base in n for n in window_names(wins, env))


class Zolvi(Editor):
    """Runs a fresh copy of the program folder; the shipped start script opens the command-line file.
    The document counts as shown when the start script has asked for it (event log) and the
    automation bus answers Documents_Count >= 1."""

    def __init__(self, program_dir):
        super().__init__("Zolvi", os.path.join(program_dir, "zolvi"))
        self.program_dir = program_dir

    def prepare(self, home):
        copy = os.path.join(home, "Zolvi")
        shutil.copytree(self.program_dir, copy, symlinks=True,
                        ignore=shutil.ignore_patterns("Log", "Temp"))
        os.makedirs(os.path.join(copy, "Data", "Log"), exist_ok=True)
        os.makedirs(os.path.join(copy, "Data", "Temp"), exist_ok=True)
        return [os.path.join(copy, "zolvi")], copy

    def document_shown(self, pid, file, wins, env, home):
        if file is None:
            return True
        log = os.path.join(home, "Data", "Log", "CurrentLog.xml")
        try:
            with open(log, "rb") as f:
                if b"NewDocumentRequest:" + file.encode() not in f.read():
                    return False
        except OSError:
            return False
        return self.documents_count(env) >= 1

    @staticmethod
    def documents_count(env):
        def send(path, member):
            return subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=2000",
                                   "--dest=Zolvi.Edytor", path, f"Zolvi.IEdytor.{member}"],
                                  env=env, capture_output=True, text=True).stdout
        out = send("/Edytor", "Documents_Count")
        nums = [w for w in out.split() if w.lstrip("-").isdigit()]
        return int(nums[-1]) if nums else -1


def choose_editors(zolvi_dir, names):
    """The installed editors of the comma-separated list, in its order; the others are reported."""
    editors = {e.name: e for e in (Zolvi(os.path.abspath(zolvi_dir)), Editor("SciTE", "scite"),
                                   Editor("Geany", "geany", ["-i"]), Editor("Kate", "kate", ["-n"]))}
    chosen = []
    for name in names.split(","):
        e = editors[name]
        if e.available():
            chosen.append(e)
        else:
            print(f"skipped {name}: {e.exe} not found")
    return chosen


def run_one(editor, file, display, timeout, root, after_idle=None, on_bus=None):
    """One launch; after_idle(proc, env, deadline, result), when given, runs on the idle editor;
    on_bus(env), when given, runs once the session bus is up and answers a function ending what it started."""
    home = tempfile.mkdtemp(prefix="home-", dir=root)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("XDG_", "DBUS_", "QT_", "KDE", "SESSION_MANAGER", "WAYLAND"))}
    env.update(HOME=home, DISPLAY=f":{display}", LANG=env.get("LANG", "C.UTF-8"),
               XDG_RUNTIME_DIR=os.path.join(home, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    bus_addr, bus_pid = start_bus(env)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus_addr
    stop_extra = on_bus(env) if on_bus else None
    cmd, cwd = editor.prepare(home)
    if file:
        cmd.append(file)
    result = {"window": None, "main": None, "idle": None, "peak_mb": None, "note": ""}
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = t0 + timeout
        wins = []
        while time.monotonic() < deadline and proc.poll() is None:
            wins = visible_windows(proc.pid, env)
            now = time.monotonic() - t0
            if wins and result["window"] is None:
                result["window"] = now
            if any(is_main_window(w, env) for w in wins):
                result["main"] = now
                break
            time.sleep(POLL)
        if result["main"] is None:
            result["note"] = "no window" if proc.poll() is None else f"exited {proc.returncode}"
            return result
        # Wait for the document, then for the CPU time to stop growing.
        while time.monotonic() < deadline and proc.poll() is None:
            wins = visible_windows(proc.pid, env)
            if editor.document_shown(proc.pid, file, wins, env, cwd):
                break
            time.sleep(0.05)
        else:
            result["note"] = "document not shown"
            return result
        quiet = wait_quiet(proc, deadline)
        if quiet is None:
            result["note"] = "never idle"
            return result
        result["idle"] = quiet - t0
        result["peak_mb"] = vm_hwm_kb(proc.pid) / 1024.0
        if after_idle:
            after_idle(proc, env, deadline, result)
        return result
    finally:
        end_tree(proc.pid)
        proc.wait()
        if stop_extra:
            stop_extra()
        end_tree(bus_pid)
        shutil.rmtree(home, ignore_errors=True)


def wait_quiet(proc, deadline):
    """The moment after which the CPU time of the process and its children stopped growing for QUIET
    seconds; None when that did not happen before the deadline."""
    last_ticks, last_change = cpu_ticks(tree(proc.pid)), time.monotonic()
    while time.monotonic() < deadline and proc.poll() is None:
        time.sleep(POLL)
        ticks = cpu_ticks(tree(proc.pid))
        now = time.monotonic()
        if ticks != last_ticks:
            last_ticks, last_change = ticks, now
        elif now - last_change >= QUIET:
            return last_change
    return None


def fmt(v, unit=""):
    return "-" if v is None else f"{v:.2f}{unit}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--zolvi", default=os.path.join(REPO, "build", "Zolvi"), help="program folder of Zolvi")
    ap.add_argument("--runs", type=int, default=3, help="runs per editor and case (median is shown)")
    ap.add_argument("--display", type=int, default=93)
    ap.add_argument("--timeout", type=float, default=120.0)
    ap.add_argument("--cases", default="empty,html,c")
    ap.add_argument("--editors", default="Zolvi,SciTE,Geany,Kate")
    args = ap.parse_args()

    for tool in ("Xvfb", "xdotool", "dbus-daemon", "dbus-send"):
        if not shutil.which(tool):
            sys.exit(f"missing tool: {tool}")

    chosen = choose_editors(args.zolvi, args.editors)

    work = tempfile.mkdtemp(prefix="zolvi-bench-")
    files = {"empty": None}
    if "html" in args.cases:
        files["html"] = os.path.join(work, "bench20mb.html")
        make_html(files["html"])
    if "c" in args.cases.split(","):
        files["c"] = os.path.join(work, "bench100k.c")
        make_c(files["c"])
    cases = [c for c in args.cases.split(",") if c in files]

    xvfb = start_xvfb(args.display)
    rows = []
    try:
        for case in cases:
            # The editors take turns, so that a change in the machine's load falls on all of them.
            runs = {e.name: [] for e in chosen}
            for _ in range(args.runs):
                for e in chosen:
                    runs[e.name].append(run_one(e, files[case], args.display, args.timeout, work))
            for e in chosen:
                runs_e = runs[e.name]
                good = [r for r in runs_e if r["idle"] is not None]
                med = lambda k: statistics.median([r[k] for r in good]) if good else None
                notes = ",".join(sorted({r["note"] for r in runs_e if r["note"]}))
                rows.append((case, e.name, med("window"), med("main"), med("idle"), med("peak_mb"), notes))
                print(f"  {case:5} {e.name:6} window {fmt(med('window'), 's')} main {fmt(med('main'), 's')} "
                      f"idle {fmt(med('idle'), 's')} "
                      f"peak {fmt(med('peak_mb'), ' MB')} {notes}", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    base = {(r[0]): r for r in rows if r[1] == "SciTE"}
    print()
    print(f"{'case':6} {'editor':7} {'window s':>9} {'main s':>7} {'idle s':>8} {'peak MB':>8} "
          f"{'main/SciTE':>10} {'idle/SciTE':>10} {'mem/SciTE':>9}  note")
    for case, name, win, main_win, idle, peak, notes in rows:
        b = base.get(case)
        ratio = lambda i, v: (f"{v / b[i]:.2f}" if b and b[i] and v is not None else "-")
        print(f"{case:6} {name:7} {fmt(win):>9} {fmt(main_win):>7} {fmt(idle):>8} {fmt(peak):>8} "
              f"{ratio(3, main_win):>10} {ratio(4, idle):>10} {ratio(5, peak):>9}  {notes}")


if __name__ == "__main__":
    main()
