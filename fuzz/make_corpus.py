#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/<name>/corpus/) from the
bundled files and the test fixtures. Needs a built tree for the delivered
printer table and the CSV export of the sample data.
Usage: python3 fuzz/make_corpus.py BUILD_DIR
"""
import glob
import os
import re
import shutil
import struct
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DAMAGED = os.path.join(TOP, "tests", "fixtures", "damaged")


def corpus(name):
    path = os.path.join(TOP, "fuzz", name, "corpus")
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def put(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


def copy_damaged(folder, pattern):
    for path in sorted(glob.glob(os.path.join(DAMAGED, pattern))):
        shutil.copy(path, os.path.join(folder, os.path.basename(path)))


def packed_stocks(dat, count):
    """The packed form of fuzz_stockdata: count, dates, then one block per stock."""
    out = bytearray(dat[0:2])
    out[0:2] = struct.pack("<h", count)
    out += dat[272:284]
    for s in range(count):
        out += dat[2 + 2 * s:4 + 2 * s]
        out += dat[38084 + 19 * s:38084 + 19 * s + 19]
        out += dat[40649 + 4 * s:40649 + 4 * s + 4]
        out += dat[41189 + 4 * s:41189 + 4 * s + 4]
        for m in range(7):
            at = 284 + m * 5400 + 40 * s
            out += dat[at:at + 40]
    return out


def pagerender_seeds():
    """Streams that go over the same dots again and again, for fuzz_pagerender (its
    first byte picks the printer: 6 is PCL at 300 dpi, 7 PCL at 1200, 8 Epson at 1200).
    Added beside the hand-made seeds of that corpus, which stay."""
    folder = os.path.join(TOP, "fuzz", "pagerender", "corpus")
    size = 256 * 1024
    rows = bytearray(b"\x1b*r1A\x1b*b8192W" + b"\xff" * 8192 + b"\x1b*b3M")
    row = 0
    while len(rows) < size:
        rows += b"\x1b*p0Y" if row % 1000 == 999 else b"\x1b*b0W"
        row += 1
    put(folder, "pcl_rows_repeated_300dpi.bin", bytes([6]) + rows)
    put(folder, "pcl_rows_repeated_1200dpi.bin", bytes([7]) + rows)
    line = b"\x1bK\xe0\x01" + b"\xff" * 480 + b"\r"
    put(folder, "epson_lines_overprinted_1200dpi.bin", bytes([8]) + line * (size // len(line)))
    put(folder, "form_feeds_1200dpi.bin", bytes([7]) + b"\x0c" * 16)


def main():
    build = os.path.abspath(sys.argv[1])
    sample_path = os.path.join(TOP, "data", "sample", "VELTRAND.DAT")
    dat = open(sample_path, "rb").read()

    # Whole files cost a full evaluation of 134 stocks per run, so the seeds
    # are packed forms of a few stocks of the sample and of the damaged files
    # (the short one stays as it is).
    folder = corpus("stockdata")
    for count in (1, 2, 5):
        put(folder, "sample_%d.bin" % count, packed_stocks(dat, count))
    for path in sorted(glob.glob(os.path.join(DAMAGED, "stockdata_*.dat"))):
        name = os.path.basename(path)[:-4]
        damaged = open(path, "rb").read()
        if len(damaged) < len(dat):
            put(folder, name + ".dat", damaged)
            continue
        packed = packed_stocks(damaged, 5)
        count = struct.unpack_from("<h", damaged, 0)[0]
        if not 0 <= count <= 134:
            packed[0:2] = damaged[0:2]  # the count is the damage
        put(folder, name + ".bin", packed)

    folder = corpus("csvimport")
    csv = subprocess.run([os.path.join(build, "bin", "veltrand-data"), "export", sample_path],
                         check=True, capture_output=True).stdout.decode()
    lines = csv.splitlines(keepends=True)
    put(folder, "sample_3_stocks.csv", "".join(lines[:1 + 3 * 40]).encode())
    put(folder, "sample_one_quarter.csv", "".join(lines[:2]).encode())
    header = lines[0]
    put(folder, "quoted_line_break.csv", (header + 'ABC,"TWO\r\nLINES",OIL,1,1980,2,1,1,5\r\n').encode())
    put(folder, "doubled_quotes.csv", (header + 'ABC,"""Q"" CO",OIL,1,1980,2,1,1,5\n').encode())
    put(folder, "stray_quote.csv", (header + 'ABC,Q"CO,OIL,1,1980,2,1,1,5\nABD,"X"Y,OIL,1,1980,2,1,1,5\n').encode())
    copy_damaged(folder, "import_*.csv")

    folder = corpus("criteria")
    maxima = [50, 50, 40, 40, 40, 30, 40, 40, 50, 35, 25, 40]
    minima = [-50, -50, 5, -40, -40, 0, 0, 20, 0, 0, 0, 10]
    put(folder, "defaults.cri", struct.pack("<24h", *(maxima + minima)))
    copy_damaged(folder, "criteria_*.cri")

    folder = corpus("settings")
    main_defaults = bytearray(33)
    main_defaults[0] = 13
    main_defaults[1:14] = b"Epson FX - 80"
    main_defaults[26:28] = struct.pack("<h", 1)
    main_defaults[28] = 4
    main_defaults[29:33] = b"LPT1"
    put(folder, "main_defaults.prt", main_defaults)
    installer = bytearray(main_defaults)
    installer[0] = 25
    installer[1:26] = b"Epson FX - 80".ljust(25)
    installer[26:28] = struct.pack("<h", 58)
    put(folder, "installer_defaults.prt", installer)
    copy_damaged(folder, "settings_*.prt")

    folder = corpus("printdev")
    table = open(os.path.join(build, "data", "VELTRAND.PDT"), "rb").read()
    records = [table[i:i + 444] for i in range(0, len(table) - 443, 444)]
    for n, record in enumerate(records, 1):
        put(folder, "record_%d.pdt" % n, record)
    put(folder, "records_1_2.pdt", records[0] + records[1])
    copy_damaged(folder, "printer_*.pdt")

    folder = corpus("printdev_record")
    for n, record in enumerate(records, 1):
        put(folder, "record%d" % n, record)
    copy_damaged(folder, "printer_*.pdt")

    # The target runs with a small -max_len (fuzz/pdttext/libfuzzer.flags), so the
    # delivered source is cut into one text per record, each renumbered as record 1,
    # and the first two records together.
    folder = corpus("pdttext")
    source = open(os.path.join(TOP, "data", "printers", "VELTRAND.PDT.txt")).read()
    blocks = re.split(r"(?m)^(?=record \d+$)", source)[1:]
    for n, block in enumerate(blocks, 1):
        put(folder, "source_%d.txt" % n, re.sub(r"^record \d+", "record 1", block).encode())
    put(folder, "source_1_2.txt", (blocks[0] + blocks[1]).encode())
    for n, record in enumerate(records, 1):
        put(folder, "record_%d.pdt" % n, record)
    copy_damaged(folder, "printer_*.pdt")

    folder = corpus("portmap")
    put(folder, "ports.txt", (
        "# printers of this machine\nLPT2 = page.prn   # raw stream\nnonsense line\n"
        "LPT9 = ignored.prn\n  com1=serial.out\r\nPRN = /dev/usb/lp0\nAUX=\n"
        "LPT3 = x = y\nCOM4 = /dev/ttyUSB0").encode())
    put(folder, "full.txt", b"LPT1 = /dev/full\n")

    folder = corpus("drivemap")
    put(folder, "drives.txt", (
        "# comment\n; comment too\nC: /home/anna\nD = relative/dir\nE: = /media/disk\n"
        "a:/floppy\n1: nothing\nZ:\nQ = ../up\r\n").encode())
    put(folder, "every_letter.txt", "".join(
        "%s = /d/%s\n" % (chr(65 + i), chr(97 + i)) for i in range(26)).encode())

    # Sessions (fuzz/session/fuzz_session.cpp): a mode byte, then events; a key
    # is (0, index into its key table), a left click (3, x high, x low, y high, y low).
    folder = corpus("session")
    keys = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
            "UP", "DOWN", "LEFT", "RIGHT", "PGUP", "PGDN", "CTRL-PGUP", "CTRL-PGDN",
            "ENTER", "ESC", "BKSP", "TAB"]

    def key(*names):
        return b"".join(bytes([0, keys.index(n)]) for n in names)

    def click(x, y):
        return bytes([3]) + struct.pack(">HH", x, y)

    tour = key("F2", "PGDN", "F3", "UP", "F4", "F5", "PGDN", "F6", "F7", "F1", "DOWN", "F9")
    for mode, name in ((0, "vga"), (1, "ega")):
        put(folder, "tour_%s.bin" % name, bytes([mode]) + tour)
        put(folder, "menu_clicks_%s.bin" % name,
            bytes([mode]) + b"".join(click(35 + 70 * i, 8) for i in range(9)))
    put(folder, "print_list.bin", bytes([0]) + key("F8", "ENTER"))

    folder = corpus("simscript")
    for path in sorted(glob.glob(os.path.join(TOP, "tests", "app", "scripts", "*.sim"))):
        shutil.copy(path, folder)
    put(folder, "every_command.sim", (
        "# a comment line\nmode ega\nnomouse device\nfreemem 49999\nport LPT2 out.bin 0x90\n\n"
        "key F10   # trailing comment\nkey ctrl-pgdn\ntype AB #1\npress 10 20 right\nrelease\n"
        "move 639 349\nclick 5 6\nsnap out.png\ntexts log.txt\r\n").encode())

    pagerender_seeds()


if __name__ == "__main__":
    main()
