#!/usr/bin/python3
"""Rewrites a zip with its members in the byte order of their names.

CPack's zip takes the files in the order the file system lists a folder,
which differs from one file system to another; sorted, the zip is the same
wherever it is made. Each member keeps its name, time, modes and extra
fields; the data is compressed again (deflate, level 9).

Usage: sort-zip.py ZIP"""
import os
import sys
import zipfile

path = sys.argv[1]
with zipfile.ZipFile(path) as source:
    members = [(info, source.read(info)) for info in source.infolist()]
members.sort(key=lambda member: member[0].filename.encode("utf-8"))
sorted_path = path + ".sorted"
with zipfile.ZipFile(sorted_path, "w") as target:
    for info, data in members:
        target.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
os.replace(sorted_path, path)
