#!/usr/bin/env bash
# Report generation to PDF as a whole process: zenta-report printing the
# record (with Part VI) and a 30-row error protocol, side by side in one
# hyperfine run with minimal_pdf, the smallest Qt program that writes a
# one-page PDF with one line of text (the floor: Qt start-up, font load, PDF
# writer). Working directory laid out with the full-size code lists.
#
#   bench/report.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default: build) holds zenta-report, zenta-workdir,
# bench/minimal_pdf and bench/report_fixture. RUNS defaults to 20.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
codelists=${CODELISTS:-$root/../shared/codelists}

command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
for program in "$build/zenta-report" "$build/zenta-workdir" "$build/bench/minimal_pdf" "$build/bench/report_fixture"; do
    [ -x "$program" ] || { echo "$program is missing: build it first" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/zenta-workdir" "$tmp/record" --codelists "$codelists" >/dev/null
"$build/zenta-workdir" "$tmp/protocol" --codelists "$codelists" >/dev/null
"$build/bench/report_fixture" "$tmp/record" record
"$build/bench/report_fixture" "$tmp/protocol" protocol

# One uncounted run each shows the documents and the protocol's length.
"$build/zenta-report" "$tmp/record" zapisnica "$tmp/z.pdf"
"$build/zenta-report" "$tmp/protocol" protokol "$tmp/p.pdf"
"$build/bench/minimal_pdf" "$tmp/m.pdf"
echo "record: $(pdfinfo "$tmp/z.pdf" | sed -n 's/^Pages: *//p') pages;" \
     "protocol: $(pdftotext -layout "$tmp/p.pdf" - | grep -c 'K0[0-9] :') rows on" \
     "$(pdfinfo "$tmp/p.pdf" | sed -n 's/^Pages: *//p') pages"

export QT_QPA_PLATFORM=offscreen
hyperfine --warmup 2 --runs "$runs" --shell=none --export-markdown "$tmp/result.md" \
    -n floor "$build/bench/minimal_pdf $tmp/m.pdf" \
    -n record "$build/zenta-report $tmp/record zapisnica $tmp/z.pdf" \
    -n protocol "$build/zenta-report $tmp/protocol protokol $tmp/p.pdf"
cat "$tmp/result.md"
