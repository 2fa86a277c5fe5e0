#!/usr/bin/env bash
# The full municipality list (OBCE05.TXT, 2,926 lines) imported into the
# table of a working directory and made durable, as a whole process
# (bench/codelist_import), side by side with GDAL's ogr2ogr writing the same
# rows from a CSV file to a dBase file (also a whole process), with hyperfine.
#
#   bench/codelist_import.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default: build) holds zenta-workdir and bench/codelist_import
# (cmake --build BUILD_DIR --target zenta-workdir codelist_import). RUNS
# defaults to 30. CODELISTS names the folder of the full-size code lists
# (default: ../shared/codelists beside the repository). TMPDIR decides which
# disk is measured: the import's fdatasync costs what that disk's sync costs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-30}
codelists=${CODELISTS:-$root/../shared/codelists}

for tool in hyperfine ogr2ogr iconv /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install hyperfine gdal-bin python3-dbf)" >&2; exit 1; }
done
for program in "$build/zenta-workdir" "$build/bench/codelist_import"; do
    [ -x "$program" ] || { echo "$program is missing: build it first" >&2; exit 1; }
done
source="$codelists/OBCE05.TXT"
[ -f "$source" ] || { echo "$source is missing" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/zenta-workdir" "$tmp/work" --codelists "$codelists" >/dev/null
mkdir -p "$tmp/gdal"

# The same rows for ogr2ogr: a CSV file in UTF-8 (GDAL's own text encoding)
# with the field widths beside it, written in code page 1250 as ours are.
/usr/bin/python3 - "$source" "$tmp/obce05.csv" <<'PY'
import sys
lines = [l for l in open(sys.argv[1], 'rb').read().split(b'\r\n') if l]
out = ['OBVOD,OBEC,NOBEC,P_OKRSKOV,TCK']
for line in lines:
    cells = line.split(b'|')[:-1]
    assert len(cells) == 5, line
    out.append(','.join('"' + c.decode('cp1250').replace('"', '""') + '"' for c in cells))
open(sys.argv[2], 'w', encoding='utf-8', newline='').write('\r\n'.join(out) + '\r\n')
PY
echo '"String(3)","String(6)","String(50)","String(3)","String(15)"' > "$tmp/obce05.csvt"

ours="$build/bench/codelist_import $tmp/work $source"
gdal="ogr2ogr -f 'ESRI Shapefile' -overwrite -lco ENCODING=CP1250 $tmp/gdal/obce05.dbf $tmp/obce05.csv"
gdal_synced="$gdal && sync --data $tmp/gdal/obce05.dbf"

hyperfine --warmup 3 --runs "$runs" --export-json "$tmp/result.json" \
    -n ours "$ours" -n ogr2ogr "$gdal" -n "ogr2ogr + sync" "$gdal_synced"

# Both wrote the same rows.
/usr/bin/python3 - "$tmp/work/data/obce05.dbf" "$tmp/gdal/obce05.dbf" <<'PY'
import sys, dbf
def rows(path):
    t = dbf.Table(path, codepage='cp1250')
    t.open(dbf.READ_ONLY)
    r = [tuple(v.rstrip() for v in rec) for rec in t]
    t.close()
    return r
ours, theirs = rows(sys.argv[1]), rows(sys.argv[2])
assert len(ours) == 2926 and ours == theirs, 'the two tables differ'
print('both tables hold the same %d rows' % len(ours))
PY

/usr/bin/python3 - "$tmp/result.json" <<'PY'
import json, sys
r = {x['command']: x for x in json.load(open(sys.argv[1]))['results']}
ours = r['ours']
for peer in ('ogr2ogr', 'ogr2ogr + sync'):
    p = r[peer]
    cpu = lambda x: (x['user'] + x['system']) * 1e3
    print('ours / %-15s median %.1f ms / %.1f ms = %.2f   mean %.1f ms / %.1f ms = %.2f   '
          'CPU %.1f ms / %.1f ms = %.2f' % (
              peer, ours['median'] * 1e3, p['median'] * 1e3, ours['median'] / p['median'],
              ours['mean'] * 1e3, p['mean'] * 1e3, ours['mean'] / p['mean'],
              cpu(ours), cpu(p), cpu(ours) / cpu(p)))
PY
