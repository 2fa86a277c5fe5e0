#!/usr/bin/env bash
# Starts CUPS (when it is not running) with a cups-pdf queue ZENTA_PDF that
# writes every job as a PDF into one folder, and prints that folder on the
# first line and on the second what it set up itself: "undo PID QUEUE DIR"
# (the cupsd it started or -, 1 when it added the queue, 1 when it made the
# folder). `cups_pdf_queue.sh undo PID QUEUE DIR` takes exactly that away
# again, so a machine is left as it was found.
# Needs root and Debian's cups and printer-driver-cups-pdf. Exit 2 when the
# machine cannot have the queue (not root, packages missing), 1 on failure.
set -euo pipefail

queue=ZENTA_PDF
out=/var/spool/cups-pdf-zenta
conf=/etc/cups/cups-pdf-zenta.conf

if [ "${1:-}" = undo ]; then
    pid=${2:--} added=${3:-0} made=${4:-0}
    if [ "$added" = 1 ]; then
        lpadmin -x "$queue" 2>/dev/null || true
        rm -f "$conf"
    fi
    if [ "$pid" != - ]; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    if [ "$made" = 1 ]; then
        rm -rf "$out"
    fi
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "cups-pdf queue: needs root" >&2
    exit 2
fi
if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "cups-pdf queue: install cups and printer-driver-cups-pdf" >&2
    exit 2
fi
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/CUPS-PDF*.ppd 2>/dev/null | head -n 1)

# The queue's own configuration: one known output folder for every user.
made=0
[ -d "$out" ] || made=1
mkdir -p "$out"
chmod 1777 "$out"
# cups-pdf reads cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME.
cat >"$conf" <<CONF
Out $out
AnonDirName $out
UserUMask 0022
Label 2
CONF

started=-
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    # In the foreground behind setsid, so that its process id is known.
    setsid cupsd -f </dev/null >/dev/null 2>&1 &
    started=$!
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.1
    done
fi
lpstat -r | grep -q 'is running' || { echo "cups-pdf queue: cupsd did not start" >&2; exit 1; }

added=0
if ! lpstat -p "$queue" >/dev/null 2>&1; then
    added=1
    lpadmin -p "$queue" -E -v cups-pdf:/zenta -P "$ppd" 2>/dev/null
fi
# Poppler's pdftops keeps the fonts' text (as Type 42) on the way from the
# program's PDF to the queue's PostScript, so the PDF the queue writes can be
# read back; Ghostscript's Type 3 fonts lose it. Label 2: the job number is
# in every file name, so two prints never share a file.
lpadmin -p "$queue" -o pdftops-renderer-default=pdftops
cupsenable "$queue"
cupsaccept "$queue"
echo "$out"
echo "undo $started $added $made"
