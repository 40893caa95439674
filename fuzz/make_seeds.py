#!/usr/bin/env python3
"""Writes the fuzz targets' seeds that are no readable text (archives, texts in the encodings
other than UTF-8, binary formats for struct.unpack) below the folder given, one sub-folder per
target. Run by the build; every seed is described here."""
import io
import json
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


REPO = pathlib.Path(__file__).resolve().parent.parent


def compact(value):
    """JSON as the project's writers put it: sorted keys, no spaces."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"), sort_keys=True).encode()


def launcher_files():
    """The two launcher files the source tree does not hold: the content build's version.json
    and the server list the launcher models (the others are copied by the build)."""
    server = {"id": 1, "ip": "127.0.0.1", "port": 7001, "is_new": True, "is_open": True, "is_recommend": False,
              "is_show": True, "show_id": 1, "weight": 10, "name": "测试服", "server_id": 7, "server_status": 1,
              "server_suffix": 0}
    return {
        "version.json": compact({"mappingDigest": "9e107d9d372bb6826bd81d3542a419d6"}),
        "serverlist.json": compact({"servers": [server]}),
    }


def login_answers():
    """The development login server's answers: the usual one, a refusing code, no server
    record, no JSON."""
    record = compact({"host": "127.0.0.1", "port": 7001, "serverId": 7, "version": "1.0.0"}).decode()
    return {
        "usual": compact({"code": 200, "server": record}),
        "code_500": compact({"code": 500, "server": record}),
        "empty_server": compact({"code": 200, "server": ""}),
        "not_json": b"login server is not answering in JSON",
    }


def codec_settings():
    """The codec settings file as its writer saves it, for each key length the codec takes."""
    iv = "ivIVivIVivIVivIV"
    return {f"key_{n}": compact({"defaultIV": iv, "defaultKey": ("k3Y" * 11)[:n]}) + b"\n" for n in (16, 24, 32)}


def console_lines():
    """The lines of the console's demo file, one seed each."""
    lines = (REPO / "data/console/demo.txt").read_text(encoding="utf-8").splitlines()
    commands = [line for line in lines if line.strip() and not line.startswith("#")]
    return {f"line_{i:02d}": line.encode() for i, line in enumerate(commands)}


def main():
    root = pathlib.Path(sys.argv[1])
    seeds = {
        # A first field that starts with U+FEFF must not be written as a byte-order mark.
        "csv_fuzz": dict(encodings(TABLE), bom_character_first=b"\xff\xfe" + "\ufeffa,b\n".encode("utf-16-le")),
        "json_file_fuzz": encodings(DOCUMENT),
        "zip_fuzz": zips(),
        "lua_struct_fuzz": struct_formats(),
        "launcher_files_fuzz": launcher_files(),
        "login_answer_fuzz": login_answers(),
        "codec_settings_fuzz": codec_settings(),
        "console_line_fuzz": console_lines(),
    }
    for target, files in seeds.items():
        folder = root / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
