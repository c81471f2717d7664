#!/usr/bin/env python3
"""No compile command of the build names this clone's folders except where the compile
cache's launcher makes them relative: include folders, the source file, the precompiled
header and the prefix maps. A folder in a definition or any other option would make every
clone's command differ, and a clone in another folder would miss the compile cache. Nor does
the source of a precompiled header (CMake's cmake_pch.h*), which every compile using it reads:
a header included by its path there missed the cache for every test compile of another clone.

    CompileCommandsTest.py COMPILE_COMMANDS SOURCE_DIR BUILD_DIR"""
import json
import os
import re
import shlex
import sys

commands, folders = sys.argv[1], [sys.argv[2].rstrip("/"), sys.argv[3].rstrip("/")]
# Options whose next word may be a path, and options that carry a path themselves.
PATH_ARGUMENT = {"-I", "-isystem", "-iquote", "-include", "-include-pch", "-c", "-o", "-MF", "-MT", "-MQ", "-Xclang"}
PATH_PREFIXES = ("-I", "-isystem", "-iquote", "-ffile-prefix-map=", "-fdebug-prefix-map=", "-fmacro-prefix-map=")

entries = json.load(open(commands))
offending = {}
pch_sources = {}
for entry in entries:
    words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    for word in words:
        if re.search(r"cmake_pch\.(h|hxx)$", word):
            pch_sources.setdefault(os.path.join(entry["directory"], word), entry["file"])
    for i, word in enumerate(words[1:], 1):
        if not any(folder in word for folder in folders):
            continue
        if words[i - 1] in PATH_ARGUMENT or word.startswith(PATH_PREFIXES) or word == entry["file"]:
            continue
        offending.setdefault(word, entry["file"])

for word, source in sorted(offending.items()):
    print("FAIL: %s names the clone's folder (first in the command of %s)" % (word, source))
named = 0
for header, source in sorted(pch_sources.items()):
    with open(header, encoding="utf-8", errors="replace") as f:
        for line in f:
            if any(folder in line for folder in folders):
                print("FAIL: %s, the precompiled header of %s and others, names the clone's folder: %s"
                      % (header, source, line.strip()))
                named += 1
print("%d compile commands and %d precompiled headers checked, %d offending words, %d offending lines"
      % (len(entries), len(pch_sources), len(offending), named))
sys.exit(1 if offending or named else 0)
