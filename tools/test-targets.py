#!/usr/bin/env python3
"""The build targets of the tests that CTest arguments pick.

    test-targets.py BUILD [CTEST ARGUMENTS...]

Prints one target a line: for each test the arguments select (-R NAME, -L walkthrough,
--rerun-failed ...), the target of its name, which builds the program that holds it and what
that program needs. A test without a target of its own (a script CTest runs) needs nothing
built. Prints "all" alone when the arguments pick every test."""
import json
import subprocess
import sys


def tests(build, arguments):
    shown = subprocess.run(["ctest", "--show-only=json-v1", *arguments], cwd=build, check=True,
                           capture_output=True, text=True).stdout
    return [test["name"] for test in json.loads(shown)["tests"]]


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    build, arguments = sys.argv[1], sys.argv[2:]
    picked = tests(build, arguments)
    if not arguments or len(picked) == len(tests(build, [])):
        print("all")
        return 0
    listed = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], check=True,
                            capture_output=True, text=True).stdout
    targets = {line.split(":", 1)[0] for line in listed.splitlines()}
    for name in picked:
        if name in targets:
            print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
