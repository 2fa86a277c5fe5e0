#!/usr/bin/python3
"""Writes the seed corpus of fuzz_dbf: small tables built byte by byte,
a few valid and a few damaged. Run from this folder: ./make_corpus.py"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus')


def table(fields, records, count=None, header_length=None, record_length=None, eof=True):
    n = len(fields)
    header_length = 32 + 32 * n + 1 if header_length is None else header_length
    width = 1 + sum(w for _, _, w in fields)
    record_length = width if record_length is None else record_length
    count = len(records) if count is None else count
    head = bytearray(32)
    head[0] = 0x03
    head[1:4] = bytes([105, 11, 6])
    struct.pack_into('<IHH', head, 4, count, header_length, record_length)
    head[29] = 0xC8  # code page 1250
    out = bytes(head)
    for name, kind, w in fields:
        d = bytearray(32)
        d[:len(name)] = name
        d[11] = ord(kind)
        d[16] = w
        out += bytes(d)
    out += b'\r'
    for flag, values in records:
        rec = flag
        for (_, _, w), v in zip(fields, values):
            rec += v.encode('cp1250')[:w].ljust(w, b' ')
        out += rec
    return out + (b'\x1a' if eof else b'')


def main():
    os.makedirs(HERE, exist_ok=True)
    state = [(b'VOL_OBV', 'C', 3), (b'OBEC', 'C', 6), (b'NAZOV_OBCE', 'C', 64)]
    votes = [(b'CISLO_K1', 'C', 4), (b'POCET_HL1', 'C', 6), (b'PALATNE', 'L', 1)]
    mixed = [(b'N', 'N', 5), (b'D', 'D', 8), (b'F', 'F', 7), (b'C', 'C', 2), (b'L', 'L', 1)]
    files = {
        'valid_empty.dbf': table(state, []),
        'valid_state.dbf': table(state, [(b' ', ['101', '529320', 'Bánovce nad Bebravou'])]),
        'valid_votes_deleted.dbf': table(votes, [(b' ', ['1.', '12', 'T']), (b'*', ['2.', '0', 'F']),
                                                 (b' ', ['3.', '', '?'])]),
        'valid_types_no_eof.dbf': table(mixed, [(b' ', ['12', '20051126', '1.5', 'Žš', 'F'])], eof=False),
        'broken_short.dbf': table(state, [])[:20],
        'broken_record_length.dbf': table(votes, [(b' ', ['1.', '12', 'T'])], record_length=13),
        'broken_count.dbf': table(votes, [(b' ', ['1.', '12', 'T'])], count=9),
        'broken_header_length.dbf': table(state, [(b' ', ['1', '2', 'x'])], header_length=200),
    }
    for name, data in files.items():
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
