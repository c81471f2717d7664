#!/usr/bin/env python3
"""The commands the README and the developer guide give still work as written: every option
they pass to a helper program (`build/simulated-vehicle --mission 20`, the simulated vehicle's
table of options) is one that program's --help lists, every `tools/` script they run exists,
and every link between the documents leads to a file and a heading that exist.

    DocsCommandsTest.py SOURCE_DIR BUILD_DIR

Before the documents, the checks run on a text with one planted fault of each kind, so a check
that stopped finding its fault fails the test too."""
import os
import re
import subprocess
import sys

DOCUMENTS = ["README.md", "docs/DEVELOPING.md"]
# The helpers the documents run; the application's own switches are not QCommandLineParser's.
HELPERS = ["simulated-vehicle", "tile-server", "video-source", "ntrip-caster", "merovo-cloud", "sample-logs"]

HELPER_CALL = re.compile(r"build/(%s)\b([^|&;<>`]*)" % "|".join(map(re.escape, HELPERS)))
OPTION = re.compile(r"(?<![\w-])--([a-z0-9][\w-]*)")
SCRIPT = re.compile(r"(?<![\w/.-])(tools/[\w.-]+\.(?:sh|py))")
LINK = re.compile(r"\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#+\s+(.*?)\s*$", re.M)


def commands(text):
    """The command lines of a document: its code blocks (continued lines joined) and code spans."""
    found = re.findall(r"`([^`\n]+)`", text)
    block = []
    for line in text.splitlines() + [""]:
        if line.startswith("    ") and line.strip():
            block.append(line.strip())
            continue
        if block:
            found.extend(re.sub(r"\\\n", " ", "\n".join(block)).splitlines())
            block = []
    return found


def option_table(text):
    """The simulated vehicle's options as the guide's table of them lists them."""
    rows = re.search(r"^\| Area \| Options \|\n((?:\|.*\n)+)", text, re.M)
    return OPTION.findall(rows.group(1)) if rows else []


def slug(heading):
    """A heading's anchor, as the repository's web view makes it."""
    return re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")


def check(documents, helper_options, exists):
    """The faults of the documents (name -> text), as readable lines."""
    faults = []
    anchors = {name: {slug(h) for h in HEADING.findall(text)} for name, text in documents.items()}
    for name, text in documents.items():
        used = []
        for command in commands(text):
            for helper, arguments in HELPER_CALL.findall(command):
                used += [(helper, option, command) for option in OPTION.findall(arguments)]
        used += [("simulated-vehicle", option, "the table of options") for option in option_table(text)]
        for helper, option, where in used:
            if option not in helper_options(helper):
                faults.append("%s: build/%s has no --%s (%s)" % (name, helper, option, where))
        for script in set(SCRIPT.findall(text)):
            if not exists(script):
                faults.append("%s: %s does not exist" % (name, script))
        for target in LINK.findall(text):
            if re.match(r"[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            linked = os.path.normpath(os.path.join(os.path.dirname(name), path)) if path else name
            if not exists(linked):
                faults.append("%s: the link %s leads to no file" % (name, target))
            elif anchor and linked in anchors and anchor not in anchors[linked]:
                faults.append("%s: the link %s leads to no heading of %s" % (name, target, linked))
    return faults


def help_options(build):
    cache = {}

    def options(helper):
        if helper not in cache:
            shown = subprocess.run([os.path.join(build, helper), "--help"], capture_output=True, text=True,
                                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=60)
            # An option's names (aliases too) stand before the description, two spaces apart.
            names = re.findall(r"^\s+(-[^ ]*(?:,? -[^ ]*| <[^>]*>)*)", shown.stdout, re.M)
            cache[helper] = {option for line in names for option in OPTION.findall(line)}
            if not cache[helper]:
                raise SystemExit("build/%s --help listed no option:\n%s%s" % (helper, shown.stdout, shown.stderr))
        return cache[helper]
    return options


def planted_faults_found():
    documents = {
        "README.md": "Run `build/tile-server --grid --no-such-switch` and `bash tools/missing.sh`.\n"
                     "See [the guide](docs/DEVELOPING.md#2-no-such-heading) and [nothing](docs/absent.md).\n",
        "docs/DEVELOPING.md": "## 1. Building\n\n| Area | Options |\n| --- | --- |\n| Who | `--autopilot`, `--bogus` |\n\n"
                              "    build/simulated-vehicle --autopilot px4 \\\n        --not-an-option 3\n",
    }
    known = {"tile-server": {"grid"}, "simulated-vehicle": {"autopilot"}}
    faults = check(documents, lambda helper: known[helper], lambda path: path in documents)
    expected = ["--no-such-switch", "tools/missing.sh", "#2-no-such-heading", "docs/absent.md", "--bogus",
                "--not-an-option"]
    missed = [fault for fault in expected if not any(fault in line for line in faults)]
    if missed or len(faults) != len(expected):
        print("the checks missed planted faults %s; found:\n  %s" % (missed, "\n  ".join(faults)))
        return False
    return True


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source, build = sys.argv[1], sys.argv[2]
    if not planted_faults_found():
        return 1
    documents = {}
    for name in DOCUMENTS:
        with open(os.path.join(source, name), encoding="utf-8") as file:
            documents[name] = file.read()
    faults = check(documents, help_options(build), lambda path: os.path.exists(os.path.join(source, path)))
    for fault in faults:
        print(fault)
    print("%d documents, %d faults" % (len(documents), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
