#!/usr/bin/env python3
"""import-prices against pandas on the same 134 daily price files of ten years.

Writes the files with `prices_bench --write`, then times, side by side and best of
three runs each, `veltrand-data import-prices` (the real program, start-up
included) and pandas.read_csv of every file with a quarterly resample of its
high, low and close. The goal: import-prices at least 5 times faster.
Needs python3-pandas; without it the script says so and ends with exit code 0.

Usage: bench/prices_bench/pandas_compare.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import time


def best_of(runs, work):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        work()
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        import pandas
    except ImportError:
        print("pandas is not installed (apt-get install python3-pandas); nothing compared")
        return 0
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([os.path.join(build, "bin", "prices_bench"), "--write", folder], check=True)
        files = sorted(f for f in os.listdir(folder) if f.startswith("s"))
        out = os.path.join(folder, "OUT.DAT")

        def ours():
            subprocess.run([os.path.join(build, "bin", "veltrand-data"), "import-prices",
                            os.path.join(folder, "list.csv"), out], check=True, stderr=subprocess.DEVNULL)

        major, minor = (int(part) for part in pandas.__version__.split(".")[:2])
        quarterly = "QE" if (major, minor) >= (2, 2) else "Q"

        def theirs():
            for name in files:
                frame = pandas.read_csv(os.path.join(folder, name), parse_dates=["Date"], index_col="Date")
                frame.resample(quarterly).agg({"High": "max", "Low": "min", "Close": "last"})

        mine, pandas_time = best_of(3, ours), best_of(3, theirs)
    ratio = pandas_time / mine
    print(f"import-prices {mine:.3f} s, pandas {pandas_time:.3f} s: {ratio:.1f}x faster (goal 5x)")
    return 0 if ratio >= 5 else 1


if __name__ == "__main__":
    sys.exit(main())
