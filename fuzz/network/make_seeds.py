#!/usr/bin/env python3
"""Writes the seed inputs of frame_reader_fuzz into frame_reader_fuzz_seeds/.

Each seed is: one set-up byte (bits 0-1 codec, bit 2 message form, bits 3-4 buffer size
64/256/4096/102400 as 3/2/1/0), one chunk-size byte (0: the whole stream at once), then the
received stream. Frames are an 8-byte big-endian head (flag 0x7DFA, whole length, id) and a body.
Run it again after changing the list; the files are small and fully described here.
"""
import pathlib
import struct


def frame(packet_id, body=b"", length=None):
    total = 8 + len(body) if length is None else length
    return struct.pack(">hih", 0x7DFA, total, packet_id) + body


def seed(options, chunk, *parts):
    return bytes([options, chunk]) + b"".join(parts)


SEEDS = {
    # A heartbeat request (empty body) followed by a reply with one varint field.
    "plain_two_frames": seed(0x00, 0, frame(1004), frame(2003, b"\x08\x05")),
    # The same frames arriving one byte per read.
    "plain_one_byte_reads": seed(0x00, 1, frame(1004), frame(2003, b"\x08\x05")),
    # A string field in the message form of the reader, three bytes per read.
    "message_form_string": seed(0x04, 3, frame(2105, b"\x0a\x05hello"), frame(1)),
    # A head shorter than itself breaks the stream; a good frame follows in a later read.
    "short_head_then_frame": seed(0x00, 8, frame(2003, length=7), frame(2003, b"\x08\x01")),
    # A 64-byte body buffer: an 80-byte frame is too big and dropped, the next one is read.
    "too_big_for_small_buffer": seed(0x18, 0, frame(2004, b"\x00" * 72), frame(2003, b"\x08\x02")),
    # AES-256: an empty body passes, a single block of zeros is not validly padded.
    "aes256_empty_and_bad_block": seed(0x03, 0, frame(2003), frame(2003, b"\x00" * 16)),
    # A negative length field.
    "negative_length": seed(0x00, 0, frame(2003, length=-1)),
}

if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent / "frame_reader_fuzz_seeds"
    out.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (out / name).write_bytes(data)
