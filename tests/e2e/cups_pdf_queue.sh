#!/usr/bin/env bash
# Starts CUPS (when it is not running) with a cups-pdf queue ZENTA_PDF that
# writes every job as a PDF into one folder, and prints that folder.
# Needs root and Debian's cups and printer-driver-cups-pdf. Exit 2 when the
# machine cannot have the queue (not root, packages missing), 1 on failure.
set -euo pipefail

queue=ZENTA_PDF
out=/var/spool/cups-pdf-zenta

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
mkdir -p "$out"
chmod 1777 "$out"
# cups-pdf reads cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME.
cat >/etc/cups/cups-pdf-zenta.conf <<CONF
Out $out
AnonDirName $out
UserUMask 0022
Label 2
CONF

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    cupsd
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.1
    done
fi
lpstat -r | grep -q 'is running' || { echo "cups-pdf queue: cupsd did not start" >&2; exit 1; }

if ! lpstat -p "$queue" >/dev/null 2>&1; then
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
