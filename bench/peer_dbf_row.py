#!/usr/bin/python3
"""Peer of BM_PostStateRow: the same state-table row written through
python3-dbf (Debian's package) and made durable with fdatasync.

    bench/peer_dbf_row.py [BUILD_DIR] [COUNT]

BUILD_DIR (default: build) holds zenta-workdir, which lays out the working
directory in a temporary folder; COUNT rows are posted (default 1000).
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import dbf


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    with tempfile.TemporaryDirectory() as workdir:
        subprocess.run([os.path.join(build, "zenta-workdir"), workdir], check=True,
                       stdout=subprocess.DEVNULL)
        table = dbf.Table(os.path.join(workdir, "data", "sumtab00.dbf"))
        table.open(dbf.READ_WRITE)
        record = table[0]
        # python3-dbf keeps the file in a buffered Python file object and
        # never syncs it: flush and fdatasync it ourselves, as our post does.
        handle = table._meta.dfd
        samples = []
        for n in range(count):
            start = time.perf_counter()
            dbf.write(record, vol_obv="101", obec=str(500 + n % 1000), vol_okrsok="3",
                      kc1=str(604 + n % 1000), nazov_obce="Skúšobná Ves")
            handle.flush()
            os.fdatasync(handle.fileno())
            samples.append(time.perf_counter() - start)
        table.close()
    samples.sort()
    micros = [s * 1e6 for s in samples]
    print(f"python3-dbf durable row, {count} posts: median {statistics.median(micros):.0f} us, "
          f"mean {statistics.mean(micros):.0f} us, p90 {micros[int(0.9 * (count - 1))]:.0f} us, "
          f"max {micros[-1]:.0f} us")


if __name__ == "__main__":
    main()
