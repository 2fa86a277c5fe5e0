#!/usr/bin/env bash
# The packer and the unpacker on a full results file, as whole processes,
# side by side with Info-ZIP zip -P and unzip -P on the same file (hyperfine).
#
#   bench/packers.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default: build) holds zenta-pkzip and zenta-pkunzip. Our programs
# write under a temporary name, fdatasync and rename; Info-ZIP does not sync,
# so each pair is measured twice: against Info-ZIP as it is, and against
# Info-ZIP followed by `sync --data` on what it wrote (the same durability).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-200}
for tool in hyperfine zip unzip; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
pkzip=$build/zenta-pkzip
pkunzip=$build/zenta-pkunzip

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
mkdir out
# A full results file: 372 fields at their widest use (six-digit votes and
# counts, ten-digit check numbers), then the TKC.
python3 - <<'PY'
fields = []
for i in range(1, 373):
    fields.append(str(100000 + i * 2711 % 900000) if i not in (4, 11, 372) and not 332 <= i <= 339 else str(1000000000 + i))
prefix = "".join(f + "|" for f in fields)
tkc = sum((n + 1) * b for n, b in enumerate(prefix.replace("|", "").encode())) & 0xffffffff
if tkc >= 2**31:
    tkc -= 2**32
open("O500.3", "wb").write((prefix + str(tkc) + "|").encode())
PY
echo "results file: $(stat -c %s O500.3) bytes"

"$pkzip" -a -skvopt S500.3 O500.3
zip -q -P kvopt Z500.3 O500.3

hyperfine -N --warmup 10 --runs "$runs" --export-json pack.json \
    --prepare 'rm -f S500.3 Z500.3' \
    -n ours "$pkzip -a -skvopt S500.3 O500.3" \
    -n info-zip "zip -q -P kvopt Z500.3 O500.3" \
    -n info-zip+sync "sh -c 'zip -q -P kvopt Z500.3 O500.3 && sync --data Z500.3'"
"$pkzip" -a -skvopt S500.3 O500.3
zip -q -P kvopt Z500.3 O500.3
cd out
hyperfine -N --warmup 10 --runs "$runs" --export-json ../unpack.json \
    -n ours "$pkunzip -o -skvopt ../S500.3" \
    -n info-zip "unzip -o -q -P kvopt ../Z500.3" \
    -n info-zip+sync "sh -c 'unzip -o -q -P kvopt ../Z500.3 && sync --data O500.3'"
cd ..
python3 - <<'PY'
import json
for name in ("pack", "unpack"):
    r = {x["command"]: x for x in json.load(open(name + ".json"))["results"]}
    ours = r["ours"]["median"]
    print(f"{name}: ours {ours*1e3:.2f} ms, Info-ZIP {r['info-zip']['median']*1e3:.2f} ms "
          f"(ratio {ours / r['info-zip']['median']:.2f}), Info-ZIP + sync {r['info-zip+sync']['median']*1e3:.2f} ms "
          f"(ratio {ours / r['info-zip+sync']['median']:.2f})  [medians]")
PY
