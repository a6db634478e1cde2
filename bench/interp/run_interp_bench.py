#!/usr/bin/env python3
"""Runs the interpreter benchmarks with zolvi-script, lua5.4 and python3 in one go and prints median
whole-process times, the ratios against Lua and Python, and callgrind instruction counts (each program's
start-up, measured on an empty program, subtracted) when valgrind is installed. A program without a Python
reference is compared with Lua only.

usage: run_interp_bench.py <zolvi-script> [--runs N] [--no-callgrind]
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "scripts")
REFERENCE = os.path.join(HERE, "..", "..", "..", "shared", "bench", "interp")
PROGRAMS = ["a_loop", "b_str", "c_fib", "d_sieve"]
EMPTY = {"zolvi": ("pas", "begin end.\n"), "lua": ("lua", ""), "python": ("py", "")}


def reference_dir():
    env = os.environ.get("ZOLVI_INTERP_REFERENCE")
    return env if env else REFERENCE


def commands(zolvi, name):
    ref = reference_dir()
    cmds = {
        "zolvi": [zolvi, os.path.join(SCRIPTS, name + ".pas")],
        "lua": ["lua5.4", os.path.join(ref, name + ".lua")],
        "python": ["python3", os.path.join(ref, name + ".py")],
    }
    if not os.path.exists(cmds["python"][1]):
        del cmds["python"]
    return cmds


def startup_instructions(zolvi, tmp):
    """Instructions of each interpreter running an empty program."""
    result = {}
    for k, (ext, text) in EMPTY.items():
        path = os.path.join(tmp, "empty." + ext)
        with open(path, "w") as f:
            f.write(text)
        exe = {"zolvi": zolvi, "lua": "lua5.4", "python": "python3"}[k]
        result[k] = instructions([exe, path]) or 0
    return result


def run_once(cmd):
    start = time.perf_counter()
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True, text=True)
    return time.perf_counter() - start, out.stdout.split()


def instructions(cmd):
    with tempfile.TemporaryDirectory() as tmp:
        out_file = os.path.join(tmp, "cg.out")
        res = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file] + cmd,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        m = re.search(r"Collected : (\d+)", res.stderr)
        return int(m.group(1)) if m else None


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    zolvi = os.path.abspath(args[0])
    runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 5
    use_cg = "--no-callgrind" not in args and shutil.which("valgrind") is not None
    print(f"{'program':8} {'zolvi ms':>9} {'lua ms':>8} {'py ms':>8} {'z/lua':>7} {'z/py':>6}  goal")
    rows = []
    for name in PROGRAMS:
        cmds = commands(zolvi, name)
        times = {k: [] for k in cmds}
        outputs = {}
        for _ in range(runs):
            for k, cmd in cmds.items():
                t, out = run_once(cmd)
                times[k].append(t)
                outputs[k] = out
        if outputs["zolvi"] != outputs["lua"]:
            print(f"{name}: output differs: zolvi {outputs['zolvi']} lua {outputs['lua']}")
            return 1
        med = {k: statistics.median(v) * 1000 for k, v in times.items()}
        r_lua = med["zolvi"] / med["lua"]
        r_py = med["zolvi"] / med["python"] if "python" in med else 0.0
        ok = "met" if (r_lua <= 3.0 and r_py < 1.0) else "MISSED"
        py_ms = med.get("python", 0.0)
        print(f"{name:8} {med['zolvi']:9.1f} {med['lua']:8.1f} {py_ms:8.1f} {r_lua:7.2f} {r_py:6.2f}  {ok}")
        rows.append((name, cmds))
    if use_cg:
        with tempfile.TemporaryDirectory() as tmp:
            base = startup_instructions(zolvi, tmp)
        print()
        print("callgrind instructions, start-up subtracted "
              f"(zolvi {base['zolvi']:,d}, lua {base['lua']:,d}, python {base['python']:,d})")
        print(f"{'program':8} {'zolvi Ir':>14} {'lua Ir':>14} {'py Ir':>14} {'z/lua':>7} {'z/py':>6}")
        for name, cmds in rows:
            ir = {k: instructions(cmd) for k, cmd in cmds.items()}
            if None in ir.values():
                print(f"{name:8} callgrind failed")
                continue
            ir = {k: v - base[k] for k, v in ir.items()}
            py = ir.get("python")
            py_ir = f"{py:14,d}" if py is not None else f"{'-':>14}"
            py_r = f"{ir['zolvi'] / py:6.2f}" if py else f"{'-':>6}"
            print(f"{name:8} {ir['zolvi']:14,d} {ir['lua']:14,d} {py_ir} {ir['zolvi'] / ir['lua']:7.2f} {py_r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
