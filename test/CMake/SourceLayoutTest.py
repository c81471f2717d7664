#!/usr/bin/env python3
"""The tree shows the architecture: each component compiles only the files of its own folder,
no component's folder lies inside another's (the application at the top of src/ excepted),
and no file under src/ includes a header of a component added after its own (a higher layer).

    SourceLayoutTest.py COMPONENTS_JSON

COMPONENTS_JSON is written by the configuration (zvr_write_component_layout): the components
in the order src/CMakeLists.txt adds them, each with its folder, sources and include folders.
Before the tree, the checks run on scratch trees with one planted fault each, so a check that
stopped finding its fault fails the test too."""
import json
import os
import re
import sys
import tempfile

# The application's folder is src/ itself, holding every other component's folder.
TOP_COMPONENT = "App"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def inside(path, folder):
    return path.startswith(folder + os.sep)


def check(layout):
    """The faults of a layout, as readable lines."""
    src = os.path.join(layout["source_dir"], "src")
    components = layout["components"]
    order = {c["name"]: i for i, c in enumerate(components)}
    folders = {c["name"]: os.path.normpath(c["folder"]) for c in components}
    faults = []

    def owner(path):
        # The component whose folder holds the file most closely.
        best = None
        for name, folder in folders.items():
            if inside(path, folder) and (best is None or len(folder) > len(folders[best])):
                best = name
        return best

    # (a) A component compiles only files of its own folder.
    for c in components:
        for source in c["sources"]:
            source = os.path.normpath(source)
            if not inside(source, src):
                continue  # generated in the build folder
            holder = owner(source)
            if holder != c["name"]:
                faults.append("%s compiles %s, which lies in the folder of %s"
                              % (c["name"], os.path.relpath(source, src), holder))

    # (b) No component's folder inside another's.
    for outer, outer_folder in folders.items():
        if outer == TOP_COMPONENT:
            continue
        for inner, inner_folder in folders.items():
            if inner_folder == outer_folder and inner != outer:
                faults.append("%s and %s share the folder %s" % (outer, inner, os.path.relpath(outer_folder, src)))
            elif inside(inner_folder, outer_folder):
                faults.append("%s (%s) lies inside the folder of %s"
                              % (inner, os.path.relpath(inner_folder, src), outer))

    # (c) An include resolves, as the compiler finds it, to a component of a lower layer.
    files = set()
    for root, _, names in os.walk(src):
        files.update(os.path.join(root, n) for n in names)
    includes = {c["name"]: [os.path.normpath(d) for d in c["includes"]] for c in components}
    for path in sorted(files):
        if not path.endswith((".h", ".hpp", ".cpp", ".c", ".cc")):
            continue
        including = owner(path)
        if including is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            candidates = [os.path.dirname(path)] + includes[including]
            found = next((os.path.normpath(os.path.join(d, name)) for d in candidates
                          if os.path.normpath(os.path.join(d, name)) in files), None)
            if found is None:
                continue  # Qt, generated or system
            target = owner(found)
            if target is not None and order[target] > order[including]:
                faults.append("%s (%s) includes \"%s\" of %s, a higher layer"
                              % (os.path.relpath(path, src), including, name, target))
    return faults


def planted_faults_are_found():
    """Each check against a scratch tree: clean it passes, with its fault it fails."""
    with tempfile.TemporaryDirectory() as top:
        src = os.path.join(top, "src")

        def write(rel, text=""):
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            return path

        def component(name, folder, sources, includes=()):
            base = os.path.join(src, folder) if folder else src
            return {"name": name, "folder": base,
                    "sources": [os.path.join(base, s) for s in sources],
                    "includes": [base] + [os.path.join(src, d) for d in includes]}

        write("Low/Low.cpp", '#include "Low.h"\n#include <QtCore/QObject>\n#include "moc_Low.cpp"\n')
        write("Low/Low.h")
        write("High/High.cpp", '#include "High.h"\n#include "Low.h"\n')
        write("High/High.h")
        write("Vehicle/Core/Vehicle.cpp")
        write("Vehicle/VehicleSetup/Setup.cpp")
        write("main.cpp", '#include "High.h"\n')

        def layout(*extra, low=None, high=None):
            return {"source_dir": top, "components": [
                low or component("Low", "Low", ["Low.cpp", "Low.h"]),
                component("Vehicle", "Vehicle/Core", ["Vehicle.cpp"]),
                component("VehicleSetup", "Vehicle/VehicleSetup", ["Setup.cpp"]),
                high or component("High", "High", ["High.cpp", "High.h"], includes=["Low"]),
                *extra,
                component("App", "", ["main.cpp"], includes=["High", "Low"])]}

        results = []
        clean = check(layout())
        results.append(("the clean scratch tree passes", clean == [], clean))

        # (a) High compiles a file of Low's folder.
        faults = check(layout(high=component("High", "High", ["High.cpp", "../Low/Low.cpp"], includes=["Low"])))
        results.append(("a file compiled outside its folder's component",
                        any("High compiles Low/Low.cpp" in f for f in faults), faults))

        # (b) A component inside another's folder, and one sharing a folder.
        write("Low/Inner/Inner.cpp")
        faults = check(layout(component("Inner", "Low/Inner", ["Inner.cpp"])))
        results.append(("a component folder inside another's",
                        any("Inner (Low/Inner) lies inside the folder of Low" in f for f in faults), faults))
        faults = check(layout(component("Twin", "High", [])))
        results.append(("two components in one folder", any("share the folder High" in f for f in faults), faults))

        # (c) A lower file reaching up, by a relative path and through an include folder.
        write("Low/Up.cpp", '#include "../High/High.h"\n')
        faults = check(layout(low=component("Low", "Low", ["Low.cpp", "Low.h", "Up.cpp"])))
        results.append(("a relative include of a higher layer",
                        any('Low/Up.cpp (Low) includes "../High/High.h" of High' in f for f in faults), faults))
        write("Low/Up.cpp", '#include "High.h"\n')
        faults = check(layout(low=component("Low", "Low", ["Low.cpp", "Low.h", "Up.cpp"], includes=["High"])))
        results.append(("an include folder of a higher layer",
                        any('Low/Up.cpp (Low) includes "High.h" of High' in f for f in faults), faults))

    ok = True
    for what, passed, faults in results:
        print("%s: %s" % ("ok" if passed else "FAIL (self-check)", what))
        if not passed:
            ok = False
            for fault in faults:
                print("    " + fault)
    return ok


def main():
    ok = planted_faults_are_found()
    with open(sys.argv[1]) as f:
        layout = json.load(f)
    faults = check(layout)
    for fault in faults:
        print("FAIL: " + fault)
    print("%d components checked, %d faults" % (len(layout["components"]), len(faults)))
    return 0 if ok and not faults else 1


if __name__ == "__main__":
    sys.exit(main())
