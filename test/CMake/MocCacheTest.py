#!/usr/bin/env python3
"""The moc cache: a repeated run is answered from the cache, a changed dependency runs moc
again, and a copy of the tree in another folder reuses the entries with its own paths.

    MocCacheTest.py ZVR_MOC_CACHE WORK_DIR

A stand-in moc (a few lines of Python) counts its runs, so no Qt is needed."""
import os
import shutil
import subprocess
import sys

cache_script, work = sys.argv[1], os.path.realpath(sys.argv[2])
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)

FAKE_MOC = r'''#!/usr/bin/env python3
import os, sys
args = sys.argv[1:]
out = args[args.index("-o") + 1]
header = args[-1]
include = os.path.join(os.path.dirname(header), "Included.h")
with open(os.environ["FAKE_MOC_COUNT"], "a") as f:
    f.write("run\n")
with open(os.environ["FAKE_MOC_COUNT"] + ".args", "w") as f:
    f.write("\n".join(args))
with open(out, "w") as f:
    f.write("// from %s\n%s" % (header, open(include).read()))
with open(out + ".d", "w") as f:
    f.write("%s: %s %s\n" % (out, header, include))
with open(out + ".json", "w") as f:
    f.write('{"inputFile": "%s"}' % header)
'''

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def make_tree(top):
    os.makedirs(os.path.join(top, "src"))
    os.makedirs(os.path.join(top, "build"))
    with open(os.path.join(top, "src", "Thing.h"), "w") as f:
        f.write("class Thing { Q_OBJECT };\n")
    with open(os.path.join(top, "src", "Included.h"), "w") as f:
        f.write("#define ONE 1\n")


def run(top, count_file, skip=(), extra=()):
    out = os.path.join(top, "build", "moc_Thing.cpp")
    env = dict(os.environ, ZVR_MOC_CACHE_DIR=os.path.join(work, "cache"), FAKE_MOC_COUNT=count_file)
    env.pop("ZVR_MOC_CACHE_DISABLE", None)
    options = [word for folder in skip for word in ("--skip-include", folder)]
    subprocess.run([sys.executable, cache_script] + options + [top, sys.executable, fake, "-I" + os.path.join(top, "src")]
                   + list(extra) + ["-o", out, "--output-dep-file", "--output-json", os.path.join(top, "src", "Thing.h")],
                   env=env, check=True)
    runs = len(open(count_file).read().split()) if os.path.exists(count_file) else 0
    return runs, open(out).read(), open(out + ".d").read(), open(out + ".json").read()


fake = os.path.join(work, "fake-moc")
with open(fake, "w") as f:
    f.write(FAKE_MOC)
count = os.path.join(work, "count")

first = os.path.join(work, "first")
make_tree(first)
runs, output, dep, meta = run(first, count)
check(runs == 1, "the first run runs moc")
runs, again, dep_again, meta_again = run(first, count)
check(runs == 1, "an unchanged header is answered from the cache")
check((again, dep_again, meta_again) == (output, dep, meta), "the cached output, dependencies and metadata are moc's")

with open(os.path.join(first, "src", "Included.h"), "w") as f:
    f.write("#define ONE 2\n")
runs, changed, _, _ = run(first, count)
check(runs == 2, "a changed dependency runs moc again")
check("ONE 2" in changed, "the output follows the changed dependency")

second = os.path.join(work, "second")
shutil.copytree(first, second)
os.remove(os.path.join(second, "build", "moc_Thing.cpp"))
runs, copied, copied_dep, copied_meta = run(second, count)
check(runs == 2, "a copy of the tree in another folder reuses the entry")
check(second + "/src/Thing.h" in copied and first not in copied, "the output names the copy's own folder")
check(second + "/src/Included.h" in copied_dep and first not in copied_dep, "the dependencies name the copy's own files")
check(second + "/src/Thing.h" in copied_meta, "the metadata names the copy's own header")

# The compiler's own include folders are not given to moc, and do not make another entry.
runs, _, _, _ = run(second, count, skip=["/usr/include/c++/12"], extra=["-I/usr/include/c++/12", "-I/opt/qt"])
given = open(count + ".args").read().split("\n")
check(runs == 3, "another include path runs moc")
check("-I/usr/include/c++/12" not in given and "-I/opt/qt" in given, "a skipped include folder is not given to moc")
runs, _, _, _ = run(second, count, skip=["/usr/include/c++/12"], extra=["-I/opt/qt"])
check(runs == 3, "the command without the skipped folder is the same entry")

print("%d passed, %d failed" % (12 - len(failures), len(failures)))
sys.exit(1 if failures else 0)
