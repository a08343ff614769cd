#!/usr/bin/env python3
"""Writes a small legacy .xls workbook (BIFF8 in a compound file) for the reading tests:
two sheets, the first with texts, numbers and a date. Written here, so that the fixture
comes from a source that can be read and no spreadsheet program is needed to make it.
usage: make_xls.py <output.xls> [claimed]
With `claimed`, that many more sheets come after the first, each of one cell yet claiming
in its dimension record every row and column the format allows."""
import struct
import sys


def rec(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))


def ustr16(s):  # XLUnicodeString, UTF-16
    return struct.pack("<HB", len(s), 1) + s.encode("utf-16-le")


def ustr8(s):  # ShortXLUnicodeString, UTF-16
    return struct.pack("<BB", len(s), 1) + s.encode("utf-16-le")


def xf(fmt):
    # A cell XF with the given number format, font 0, parent style XF 0.
    return rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, fmt, 0x0001 if fmt == 0 else 0x0000,
                                   0x20, 0, 0, 0, 0, 0, 0x20C0))


strings = ["Организация", "Сумма", "ООО Ромашка"]
cells = [  # row, col, kind, value
    (0, 0, "s", 0), (0, 1, "s", 1),
    (1, 0, "s", 2), (1, 1, "n", 1234.5),
    (2, 0, "n", 7), (2, 1, "d", 45356.0),  # 05.03.2024
]


def sheet(cells, claims=False):
    out = bof(0x0010)
    rows = max(c[0] for c in cells) + 1 if cells else 0
    cols = max(c[1] for c in cells) + 1 if cells else 0
    if claims:
        rows, cols = 65536, 256
    out += rec(0x0200, struct.pack("<IIHHH", 0, rows, 0, cols, 0))
    for r, c, kind, v in cells:
        if kind == "s":
            out += rec(0x00FD, struct.pack("<HHHI", r, c, 15, v))
        else:
            out += rec(0x0203, struct.pack("<HHHd", r, c, 16 if kind == "d" else 15, v))
    return out + rec(0x000A)


def workbook(claimed=0):
    glob = bof(0x0005) + rec(0x0042, struct.pack("<H", 1200)) + rec(0x0022, struct.pack("<H", 0))
    glob += rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) +
                ustr8("Arial"))
    for i in range(15):
        glob += xf(0)
    glob += xf(0) + xf(14)  # 15 general, 16 a date
    names = ["Данные"] + ["Лист%d" % (i + 2) for i in range(claimed)] + ["Пусто"]
    sst = struct.pack("<II", len(strings), len(strings)) + b"".join(ustr16(s) for s in strings)
    sheets = [sheet(cells)] + [sheet(cells[:1], True) for _ in range(claimed)] + [sheet([])]

    def body(offsets):
        b = glob
        for name, off in zip(names, offsets):
            b += rec(0x0085, struct.pack("<IBB", off, 0, 0) + ustr8(name))
        return b + rec(0x00FC, sst) + rec(0x000A)

    size = len(body([0] * len(names)))
    offsets, pos = [], size
    for s in sheets:
        offsets.append(pos)
        pos += len(s)
    stream = body(offsets) + b"".join(sheets)
    # A stream below 4096 bytes would belong in the mini stream; stay above it.
    return stream + b"\0" * max(0, 4096 - len(stream))


def compound(stream, name="Workbook"):
    nsec = (len(stream) + 511) // 512
    stream += b"\0" * (nsec * 512 - len(stream))
    fat = [0xFFFFFFFD, 0xFFFFFFFE] + [3 + i for i in range(nsec - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (128 - len(fat))
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", 0xFFFFFFFF) * 108

    def entry(n, kind, child, start, size):
        raw = n.encode("utf-16-le") + b"\0\0" if n else b""
        return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 16 +
                struct.pack("<I", 0) + b"\0" * 16 + struct.pack("<III", start, size, 0))

    empty = entry("", 0, 0xFFFFFFFF, 0, 0)
    directory = (entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry(name, 2, 0xFFFFFFFF, 2,
                                                                  len(stream.rstrip(b"")))
                 + empty + empty)
    return header + struct.pack("<128I", *fat) + directory + stream


if __name__ == "__main__":
    data = workbook(int(sys.argv[2]) if len(sys.argv) > 2 else 0)
    with open(sys.argv[1], "wb") as f:
        f.write(compound(data))
