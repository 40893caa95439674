#!/usr/bin/env python3
"""Writes the fuzz targets' seeds that are no readable text (archives, texts in the encodings
other than UTF-8, binary formats for struct.unpack) below the folder given, one sub-folder per
target. Run by the build; every seed is described here."""
import io
import pathlib
import struct
import sys
import zipfile

TABLE = 'id,name,count\n1,sword,3\n2,"shield, round",1\n3,"say ""hi""",\n'
DOCUMENT = '{\n    "resource_path": "资源/res",\n    "buildhome_path": "/b",\n    "list": [1, -2.5e3, true, null]\n}'


def encodings(text):
    return {
        "utf8_bom": b"\xef\xbb\xbf" + text.encode("utf-8"),
        "utf16le": b"\xff\xfe" + text.encode("utf-16-le"),
        "utf16be": b"\xfe\xff" + text.encode("utf-16-be"),
        "utf32le": b"\xff\xfe\x00\x00" + text.encode("utf-32-le"),
    }


def archive(entries, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def lying_size(data):
    """The archive's central directory claims the entry inflates to 100 bytes."""
    raw = bytearray(data)
    at = raw.rfind(b"PK\x01\x02")
    struct.pack_into("<I", raw, at + 24, 100)
    return bytes(raw)


def zips():
    bomb = archive([("zeros.bin", b"\0" * (2 << 20))])
    return {
        "deflated_text": archive([("hello.txt", "hello, 世界\n" * 20)]),
        "stored": archive([("plain.bin", bytes(range(256)))], zipfile.ZIP_STORED),
        "empty_archive": archive([]),
        "empty_entry": archive([("empty.txt", b"")]),
        "folder_first": archive([("dir/", b""), ("dir/a.txt", b"a")]),
        "two_entries": archive([("first.txt", b"one"), ("second.txt", b"two")]),
        "past_the_limit": bomb,
        "lying_size": lying_size(bomb),
    }


def struct_seed(fmt, data):
    """lua_struct_fuzz: the format's length, the format, the data."""
    return bytes([len(fmt)]) + fmt.encode() + data


def struct_formats():
    return {
        "integers": struct_seed("<i4I2b", struct.pack("<iHb", 1, 65535, -128)),
        "floats": struct_seed(">d f", struct.pack(">df", 1.0, 1.0)),
        "strings_and_padding": struct_seed("s1zxj", b"\x03abc" + b"nul\0" + b"\0" + struct.pack("<q", 1)),
        "alignment": struct_seed("!4 i1i4", b"\x05\0\0\0" + struct.pack("<i", 2)),
        "wide_integer": struct_seed("i16n", b"\xff" * 16 + struct.pack("<d", float("nan"))),
        "length_past_the_end": struct_seed("s4", b"\xff\xff\xff\xffab"),
        "native_sizes": struct_seed("=hHlLjJT", struct.pack("<hHqqqqQ", -2, 2, -3, 3, -4, 4, 5)),
    }


def main():
    root = pathlib.Path(sys.argv[1])
    seeds = {
        # A first field that starts with U+FEFF must not be written as a byte-order mark.
        "csv_fuzz": dict(encodings(TABLE), bom_character_first=b"\xff\xfe" + "\ufeffa,b\n".encode("utf-16-le")),
        "json_file_fuzz": encodings(DOCUMENT),
        "zip_fuzz": zips(),
        "lua_struct_fuzz": struct_formats(),
    }
    for target, files in seeds.items():
        folder = root / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
