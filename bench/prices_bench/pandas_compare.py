#!/usr/bin/env python3
"""import-prices against pandas (and DuckDB and polars where the machine has them)
on the same daily price files of ten years: 134, 500 and 2000 files (1, 4 and 15
lists of at most 134 stocks), and one file of 50 years of daily rows.

Writes the files with `prices_bench --write`, then times, side by side and best of
three runs each:
- `veltrand-data import-prices` of every list, the real program run once a list
  (start-up included), on one thread per core unless --jobs is given;
- pandas.read_csv of every file with a quarterly resample of its high, low and
  close, in this process and as a whole process of its own (python start-up and
  the import of pandas included);
- DuckDB and polars, one query over the same files, through node (npm packages
  @duckdb/node-api and nodejs-polars); skipped with a note when node cannot load
  them.
Each ratio is printed against its goal: import-prices at least 5 times faster than
pandas in one process at 134 files, and ahead of every peer otherwise. Needs
python3-pandas for the pandas columns; without it they are skipped with a note.
The exit code is 1 when a goal that was measured is missed.

Usage: bench/prices_bench/pandas_compare.py BUILD_DIR [--jobs N]
"""
import os
import subprocess
import sys
import tempfile
import time

SIZES = (134, 500, 2000)


def best_of(runs, work):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        work()
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def pandas_module():
    try:
        import pandas
        return pandas
    except ImportError:
        return None


PANDAS_READ = """
import sys, pandas
major, minor = (int(part) for part in pandas.__version__.split(".")[:2])
quarterly = "QE" if (major, minor) >= (2, 2) else "Q"
for name in sys.argv[1:]:
    frame = pandas.read_csv(name, parse_dates=["Date"], index_col="Date")
    frame.resample(quarterly).agg({"High": "max", "Low": "min", "Close": "last"})
"""

NODE_QUERY = {
    "DuckDB": """
const { DuckDBInstance } = require('@duckdb/node-api');
(async () => {
  const db = await DuckDBInstance.create(':memory:');
  const c = await db.connect();
  const files = process.argv.slice(1).map(f => "'" + f + "'").join(',');
  await c.run(`SELECT filename, date_trunc('quarter', Date) q, max(High), min(Low), last(Close ORDER BY Date)
               FROM read_csv([${files}], filename = true) GROUP BY ALL`);
})();
""",
    "polars": """
const pl = require('nodejs-polars');
for (const f of process.argv.slice(1)) {
  pl.readCSV(f, { tryParseDates: true }).sort('Date')
    .groupByDynamic({ indexColumn: 'Date', every: '1q' })
    .agg(pl.col('High').max(), pl.col('Low').min(), pl.col('Close').last());
}
""",
}


def node_can_load(package):
    try:
        done = subprocess.run(["node", "-e", f"require('{package}')"], capture_output=True, timeout=60)
        return done.returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


class Comparison:
    def __init__(self):
        self.missed = False

    def ratio(self, what, ours, theirs, goal):
        ratio = theirs / ours
        met = ratio >= goal
        self.missed |= not met
        print(f"  {what}: {theirs:.3f} s, import-prices {ratio:.2f}x faster "
              f"(goal: at least {goal:g}x) {'met' if met else 'NOT MET'}")


def main():
    args = sys.argv[1:]
    if len(args) not in (1, 3) or (len(args) == 3 and args[1] != "--jobs"):
        sys.exit(__doc__)
    build, jobs = args[0], (["--jobs", args[2]] if len(args) == 3 else [])
    cores = os.cpu_count()
    pandas = pandas_module()
    if pandas is None:
        print("pandas is not installed (apt-get install python3-pandas): no pandas columns")
    peers = {name: package for name, package in (("DuckDB", "@duckdb/node-api"), ("polars", "nodejs-polars"))
             if node_can_load(package)}
    for name in ("DuckDB", "polars"):
        if name not in peers:
            print(f"{name} is not installed for node (npm package): no {name} column")
    compare = Comparison()
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([os.path.join(build, "bin", "prices_bench"), "--write", folder, str(max(SIZES))],
                       check=True, stdout=subprocess.DEVNULL)
        out = os.path.join(folder, "OUT.DAT")

        def import_lists(lists):
            for name in lists:
                subprocess.run([os.path.join(build, "bin", "veltrand-data"), "import-prices",
                                os.path.join(folder, name), out] + jobs, check=True, stderr=subprocess.DEVNULL)

        cases = []
        for size in SIZES:
            lists = ["list.csv"] + [f"list{n}.csv" for n in range(2, (size + 133) // 134 + 1)]
            cases.append((f"{size} files ({len(lists)} lists)", lists,
                          [os.path.join(folder, f"s{s}.csv") for s in range(size)], size == 134))
        cases.append(("one file of 50 years", ["fifty_list.csv"], [os.path.join(folder, "fifty.csv")], False))
        for title, lists, files, fivefold in cases:
            ours = best_of(3, lambda: import_lists(lists))
            print(f"{title}: import-prices {ours:.3f} s on {jobs[1] if jobs else cores} threads ({cores} cores)")
            if pandas is not None:
                inside = best_of(3, lambda: exec(PANDAS_READ.replace("sys.argv[1:]", "files_"),
                                                 {"files_": files, "sys": sys}))
                compare.ratio("pandas in one process", ours, inside, 5 if fivefold else 1)
                whole = best_of(3, lambda: subprocess.run([sys.executable, "-c", PANDAS_READ] + files, check=True))
                compare.ratio("pandas as a whole process", ours, whole, 1)
            for name in peers:
                peer = best_of(3, lambda: subprocess.run(["node", "-e", NODE_QUERY[name], "--"] + files,
                                                         check=True, stderr=subprocess.DEVNULL))
                compare.ratio(f"{name} as a whole process", ours, peer, 1)
    return 1 if compare.missed else 0


if __name__ == "__main__":
    sys.exit(main())
