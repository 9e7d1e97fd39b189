#!/usr/bin/python3
"""Rewrites a zip so that it is the same wherever and by whomever it is made.

- The members in the byte order of their names: CPack's zip takes the files
  in the order the file system lists a folder, which differs from one file
  system to another.
- The owner in each member's Unix extra field (Info-ZIP's 0x7875: the user
  and group ids of whoever built it) made root's, 0 and 0, as in the site's
  tar archive.

Each member keeps its name, time, modes and other extra fields; the data is
compressed again (deflate, level 9).

Usage: normalize-zip.py ZIP"""
import os
import struct
import sys
import zipfile

UNIX_OWNER = 0x7875


def without_owner(extra):
    """The extra fields with the Unix owner's ids made 0."""
    fields = b""
    while extra:
        kind, size = struct.unpack_from("<HH", extra)
        data = extra[4:4 + size]
        if kind == UNIX_OWNER:
            data = struct.pack("<BBIBI", 1, 4, 0, 4, 0)
        fields += struct.pack("<HH", kind, len(data)) + data
        extra = extra[4 + size:]
    return fields


path = sys.argv[1]
with zipfile.ZipFile(path) as source:
    members = [(info, source.read(info)) for info in source.infolist()]
members.sort(key=lambda member: member[0].filename.encode("utf-8"))
normalized_path = path + ".normalized"
with zipfile.ZipFile(normalized_path, "w") as target:
    for info, data in members:
        info.extra = without_owner(info.extra)
        target.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
os.replace(normalized_path, path)
