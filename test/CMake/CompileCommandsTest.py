#!/usr/bin/env python3
"""No compile command of the build names this clone's folders except where the compile
cache's launcher makes them relative: include folders, the source file, the precompiled
header and the prefix maps. A folder in a definition or any other option would make every
clone's command differ, and a clone in another folder would miss the compile cache.

    CompileCommandsTest.py COMPILE_COMMANDS SOURCE_DIR BUILD_DIR"""
import json
import shlex
import sys

commands, folders = sys.argv[1], [sys.argv[2].rstrip("/"), sys.argv[3].rstrip("/")]
# Options whose next word may be a path, and options that carry a path themselves.
PATH_ARGUMENT = {"-I", "-isystem", "-iquote", "-include", "-include-pch", "-c", "-o", "-MF", "-MT", "-MQ", "-Xclang"}
PATH_PREFIXES = ("-I", "-isystem", "-iquote", "-ffile-prefix-map=", "-fdebug-prefix-map=", "-fmacro-prefix-map=")

entries = json.load(open(commands))
offending = {}
for entry in entries:
    words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    for i, word in enumerate(words[1:], 1):
        if not any(folder in word for folder in folders):
            continue
        if words[i - 1] in PATH_ARGUMENT or word.startswith(PATH_PREFIXES) or word == entry["file"]:
            continue
        offending.setdefault(word, entry["file"])

for word, source in sorted(offending.items()):
    print("FAIL: %s names the clone's folder (first in the command of %s)" % (word, source))
print("%d compile commands checked, %d offending words" % (len(entries), len(offending)))
sys.exit(1 if offending else 0)
