#!/usr/bin/env python3
"""The tree shows the architecture: each component compiles only the files of its own folder,
no component's folder lies inside another's (the application at the top of src/ excepted),
each is named after its folder, and no file under src/ includes a header of a component added after its own (a higher layer).
src/README.md tells it truly: each component's "Uses" names exactly the components it links,
and its list of static hooks names every static hook of the code and where it is installed.
A command reaches the vehicle's command queue only through its one sender (VehicleCommandSender),
as the README says: no other file calls the queue's send members. Every class the README names
(a backticked name such as `ParamListProgress`) is declared under src/, or is a test of test/:
a class renamed or gone takes its line in the README with it.
The vehicle writes no relay by hand: what it shows of its parts is a row of VehicleRelays.h,
and the row docs/DEVELOPING.md's recipe shows is one of them.

    SourceLayoutTest.py COMPONENTS_JSON

COMPONENTS_JSON is written by the configuration (zvr_write_component_layout): the components
in the order src/CMakeLists.txt adds them, each with its folder, sources, include folders and
the components it links. Before the tree, the checks run on scratch trees with one planted
fault each, so a check that stopped finding its fault fails the test too."""
import json
import os
import re
import sys
import tempfile

# The application's folder is src/ itself, holding every other component's folder.
TOP_COMPONENT = "App"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# A component of README's map: "- `Folder` (Name): what it is. Uses A, B." ("Uses nothing.").
MAP_LINE = re.compile(r'^- `[^`]+` \((\w+)\): .*\bUses (.+?)\.\s*$', re.M)

# A static hook: a static setter (set…, install…, register…) of one parameter that hands the
# process a function or an object (not a plain value, timing or address), which other code
# then calls.
HOOK_DECLARATION = re.compile(
    r'^\s*static\s+[\w:<>\s*&]+?\b((?:set|install|register)\w*)\s*\(([^;()]*(?:\([^()]*\)[^;()]*)*)\)\s*;', re.M)
CLASS_START = re.compile(r'^(?:class|struct)\s+(?:\w+\s+)?(\w+)\b[^;]*$', re.M)
VALUE_PARAMETER = re.compile(
    r'^(?:const\s+)?(?:bool|int|qint64|double|float|QString|QUrl|std::chrono::\w+|[\w:]*Timings|[\w:]*Endpoints|Theme)'
    r'\s*&?\s*\w*$')
# README's hooks: "- `Class::function` (who installs it): why."
HOOK_LINE = re.compile(r'^- `(\w+::\w+)` \(([\w ]+)\): ', re.M)
HOOKS_HEADING = "## Static hooks"
# The application installs its hooks in this one function of src/ZVRApplication.cpp.
APP_INSTALLER = "ZVRApplication::_installStaticHooks"
# The command queue's send members, and the files that may call them: the queue itself and
# the one sender in front of it.
QUEUE_SEND = re.compile(r'\b(sendWorker|sendCommandWithLambdaFallbackWorker|sendAfterPendingWorker)\s*\(')
QUEUE_SENDERS = {os.path.join("Vehicle", "Core", name)
                 for name in ("MavCommandQueue.h", "MavCommandQueue.cpp", "VehicleCommandSender.cpp")}
# A name README gives in backticks that reads as a type: one capitalised word. The code's
# declarations of such names, and the build's own words that are not types.
README_TYPE_NAME = re.compile(r'`([A-Z][A-Za-z0-9]+)`')
DECLARED_NAME = re.compile(r'\b(?:class|struct|enum(?:\s+class)?|using|namespace)\s+([A-Za-z_]\w*)')
CMAKE_WORDS = {"DEPENDS", "PRIVATE_DEPENDS"}


def readme_uses(readme):
    """{component: set of components its "Uses" names} of the component map."""
    uses = {}
    for name, listed in MAP_LINE.findall(readme):
        listed = listed.strip()
        if listed == "nothing" or listed.startswith("any component"):
            uses[name] = set() if listed == "nothing" else None
        else:
            uses[name] = {part.strip() for part in listed.split(",")}
    return uses


def check_uses(layout, readme):
    """Each component's "Uses" line against what the build links."""
    faults = []
    listed = readme_uses(readme)
    names = {c["name"] for c in layout["components"]}
    for c in layout["components"]:
        if c["name"] == TOP_COMPONENT:
            continue
        if c["name"] not in listed:
            faults.append("src/README.md has no line for %s" % c["name"])
            continue
        linked = {u for u in c.get("uses", []) if u in names}
        said = listed[c["name"]] or set()
        for missing in sorted(linked - said):
            faults.append("%s links %s, which its \"Uses\" in src/README.md does not name" % (c["name"], missing))
        for extra in sorted(said - linked):
            faults.append("%s's \"Uses\" in src/README.md names %s, which it does not link" % (c["name"], extra))
    return faults


def code_hooks(src):
    """{"Class::function": declaring header} of every static hook under src/."""
    hooks = {}
    for root, _, names in os.walk(src):
        for n in names:
            if not n.endswith(".h"):
                continue
            path = os.path.join(root, n)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in HOOK_DECLARATION.finditer(text):
                parameter = " ".join(m.group(2).split())
                depth = 0
                single = bool(parameter)
                for ch in parameter:
                    depth += ch in "<("
                    depth -= ch in ">)"
                    single = single and not (ch == "," and depth == 0)
                if not single or VALUE_PARAMETER.match(parameter):
                    continue
                classes = [c.group(1) for c in CLASS_START.finditer(text) if c.start() < m.start()]
                if classes:
                    hooks["%s::%s" % (classes[-1], m.group(1))] = path
    return hooks


def function_span(text, qualified_name):
    """Where a function's body lies in a source file: (start, end), or (0, 0)."""
    m = re.search(r'\b%s\s*\([^)]*\)\s*(?:const\s*)?\{' % re.escape(qualified_name), text)
    if not m:
        return 0, 0
    depth, i = 1, m.end()
    while depth and i < len(text):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    return m.end(), i


def check_hooks(src, readme):
    """README's list of static hooks against the code: the same hooks, each installed only
    where its line says (uninstalling, with a null or empty argument, goes anywhere)."""
    faults = []
    hooks = code_hooks(src)
    section = readme.split(HOOKS_HEADING, 1)
    listed = dict(HOOK_LINE.findall(section[1].split("\n## ", 1)[0])) if len(section) == 2 else {}
    if len(section) != 2:
        faults.append('src/README.md has no section "%s"' % HOOKS_HEADING)
    for hook in sorted(set(hooks) - set(listed)):
        faults.append("%s (%s) is a static hook that src/README.md does not list"
                      % (hook, os.path.relpath(hooks[hook], src)))
    for hook in sorted(set(listed) - set(hooks)):
        faults.append("src/README.md lists %s, which is not a static hook of the code" % hook)

    sources = {}
    for root, _, names in os.walk(src):
        for n in names:
            if n.endswith((".h", ".cpp")):
                with open(os.path.join(root, n), encoding="utf-8", errors="replace") as f:
                    sources[os.path.join(root, n)] = f.read()
    app_path = os.path.join(src, "ZVRApplication.cpp")
    app_start, app_end = function_span(sources.get(app_path, ""), APP_INSTALLER)
    for hook, installer in sorted(listed.items()):
        if hook not in hooks:
            continue
        own = os.path.splitext(hooks[hook])[0]
        call = re.compile(r'\b%s\s*\(\s*(nullptr|\{\s*\}|)\s*\)?' % re.escape(hook))
        for path, text in sorted(sources.items()):
            if os.path.splitext(path)[0] == own:
                continue
            for m in call.finditer(text):
                if m.group(1) and text[m.end() - 1] == ")":
                    continue  # uninstalled
                where = os.path.relpath(path, src)
                if installer == "application":
                    if path != app_path or not app_start <= m.start() < app_end:
                        faults.append("%s is installed in %s, outside %s" % (hook, where, APP_INSTALLER))
                elif installer == "tests":
                    faults.append("%s, listed as installed by tests only, is installed in %s" % (hook, where))
                elif os.path.basename(path) not in (installer + ".cpp", installer + ".h"):
                    faults.append("%s is installed in %s, not by %s as src/README.md says" % (hook, where, installer))
    return faults


def check_command_sender(src):
    """Calls of the command queue's send members outside the queue and its one sender."""
    faults = []
    for root, _, names in os.walk(src):
        for name in sorted(names):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            if not name.endswith((".h", ".cpp")) or rel in QUEUE_SENDERS:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = QUEUE_SEND.search(line)
                    if m:
                        faults.append("%s:%d calls the command queue's %s: build a VehicleCommand and hand it "
                                      "to sendCommand" % (rel, number, m.group(1)))
    return faults


def check_named_types(src, tests, readme, components):
    """Backticked type names of README that are no component, folder, declaration or test."""
    known = set(CMAKE_WORDS) | {c["name"] for c in components}
    for root, dirs, names in os.walk(src):
        known.update(dirs)
        for name in names:
            if name.endswith((".h", ".cpp")):
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    known.update(DECLARED_NAME.findall(f.read()))
    for _, _, names in os.walk(tests):
        known.update(os.path.splitext(name)[0] for name in names if name.endswith((".cpp", ".py")))
    return ["src/README.md names `%s`, which no class, component, folder or test of the tree is" % name
            for name in sorted(set(README_TYPE_NAME.findall(readme)) - known)]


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

    # (d) A component is named after its folder: the folder's own name, or its parent's and
    # its own together ("GPS/Driver": GPSDriver; "VideoManager/Manager": VideoManager).
    for c in components:
        if c["name"] == TOP_COMPONENT:
            continue
        parts = os.path.relpath(folders[c["name"]], src).split(os.sep)
        leaf, parent = parts[-1], (parts[-2] if len(parts) > 1 else "")
        allowed = {leaf, parent + leaf} | ({parent} if parent.endswith(leaf) else set())
        if c["name"] not in allowed:
            faults.append("%s is not named after its folder %s (%s)"
                          % (c["name"], os.path.relpath(folders[c["name"]], src), " or ".join(sorted(allowed))))
    return faults


# The vehicle's parts: members it makes ("_x = new", "std::make_unique"), or holds as values
# (their address is a signal's sender).
PART_MADE = re.compile(r'\b(_\w+)\s*=\s*(?:new\b|std::make_unique\b)')
PART_VALUE = re.compile(r'\bconnect\(\s*&(_\w+)\s*,')
# A part's signal passed on as the vehicle's own: connect(_part, &Part::x, this, &Vehicle::y),
# y not a private slot (those are named "_…").
HAND_CONNECT = re.compile(
    r'(?<![\w])connect\(\s*&?(_\w+)\s*,\s*&\w+::(\w+)\s*,\s*this\s*,\s*&Vehicle::([a-zA-Z]\w*)\s*\)')
# A getter that only reads a part's getter: "T Vehicle::x() const { return _part->y(); }" in the
# .cpp, or the same inline in the class.
HAND_GETTER = re.compile(r'\b(?:Vehicle::)?(\w+)\(\)\s*const\s*(?:override\s*)?\{\s*return\s+'
                         r'(?:static_cast<[\w:]+>\()?(_\w+)(?:->|\.)\w+\(\)\)?\s*;\s*\}')

# A method that only hands its parameters on to a part's: "R Vehicle::f(A a, B b) { _part->g(a, b); }".
HAND_CALL = re.compile(r'^[\w:<>*& ]*?\bVehicle::(\w+)\(([^()]*)\)\s*\{\s*(?:return\s+)?(_\w+)(?:->|\.)\w+\(([^()]*)\);\s*\}',
                       re.M)


def parameter_names(parameters):
    return [p.split("=")[0].split()[-1].lstrip("*&") for p in parameters.split(",") if p.strip()]


def check_vehicle_relays(header, source):
    """Relays of the vehicle written out by hand in Vehicle.h or Vehicle.cpp."""
    parts = set(PART_MADE.findall(source)) | set(PART_VALUE.findall(source))
    faults = []
    for part, part_signal, signal in HAND_CONNECT.findall(source):
        if part in parts:
            faults.append("Vehicle.cpp passes on %s's %s as %s by hand: a row of VehicleRelays.h declares it"
                          % (part, part_signal, signal))
    for method, parameters, part, arguments in HAND_CALL.findall(source):
        if part in parts and parameter_names(parameters) == [a.strip() for a in arguments.split(",") if a.strip()]:
            faults.append("Vehicle.cpp hands %s on to %s by hand: a row of VehicleRelays.h declares it" % (method, part))
    for where, text in (("Vehicle.h", header), ("Vehicle.cpp", source)):
        for getter, part in HAND_GETTER.findall(text):
            if part in parts:
                faults.append("%s reads %s from %s by hand: a row of VehicleRelays.h declares it"
                              % (where, getter, part))
    return faults


RECIPE_ROW = re.compile(r'^\s*(KIND##\w+\((?:[^()]|\([^()]*\))*\))', re.M)


def check_relay_recipe(guide, table):
    """The rows the guide's recipes show, each a row of the table as written there."""
    def flat(text):
        return re.sub(r'\s+', ' ', text.replace('\\\n', ' '))
    rows = RECIPE_ROW.findall(guide)
    if not rows:
        return ["docs/DEVELOPING.md shows no row of VehicleRelays.h"]
    return ["docs/DEVELOPING.md shows %s, which is no row of VehicleRelays.h" % flat(row)
            for row in rows if flat(row) not in flat(table)]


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
                component("VehicleCore", "Vehicle/Core", ["Vehicle.cpp"]),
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

        # (d) A component named apart from its folder.
        faults = check(layout(high=component("Upper", "High", ["High.cpp", "High.h"], includes=["Low"])))
        results.append(("a component not named after its folder",
                        any("Upper is not named after its folder High" in f for f in faults), faults))

        # The component map: a link its "Uses" leaves out, a use it does not link.
        uses_layout = {"components": [{"name": "Low", "uses": []}, {"name": "High", "uses": ["Low", "Qt6"]}]}
        clean = check_uses(uses_layout, "- `Low` (Low): low. Uses nothing.\n- `High` (High): high. Uses Low.\n")
        results.append(("a component map that matches the links passes", clean == [], clean))
        faults = check_uses(uses_layout, "- `Low` (Low): low. Uses nothing.\n- `High` (High): high. Uses nothing.\n")
        results.append(("a link the map leaves out", any("High links Low" in f for f in faults), faults))
        faults = check_uses(uses_layout, "- `Low` (Low): low. Uses High.\n- `High` (High): high. Uses Low.\n")
        results.append(("a use the build does not link", any("Low's \"Uses\"" in f for f in faults), faults))

        # The hooks: one the list leaves out, one installed outside the application's function,
        # one only tests should install; an uninstall anywhere is fine.
        write("Low/Hooks.h", "class Hooks\n{\npublic:\n    static void setReader(Reader reader);\n"
              "    static void setSource(std::function<int()> source);\n    static void setPeriod(int msecs);\n};\n")
        write("High/High.cpp", "void f() { Hooks::setReader(nullptr); }\n")
        write("ZVRApplication.cpp", "void ZVRApplication::_installStaticHooks()\n{\n"
              "    Hooks::setReader([] { return 1; });\n}\n")
        readme = ("## Static hooks\n- `Hooks::setReader` (application): why.\n"
                  "- `Hooks::setSource` (tests): why.\n")
        clean = check_hooks(src, readme)
        results.append(("hooks installed where the list says pass", clean == [], clean))
        faults = check_hooks(src, "## Static hooks\n- `Hooks::setReader` (application): why.\n")
        results.append(("a hook the list leaves out",
                        any("Hooks::setSource (Low/Hooks.h) is a static hook" in f for f in faults), faults))
        write("High/High.cpp", "void f() { Hooks::setReader(&read); Hooks::setSource(&count); }\n")
        faults = check_hooks(src, readme)
        results.append(("a hook installed outside the application's function",
                        any("Hooks::setReader is installed in High/High.cpp" in f for f in faults), faults))
        results.append(("a test seam installed by the program",
                        any("Hooks::setSource, listed as installed by tests only" in f for f in faults), faults))

        # The command queue: its own files and its sender call its send members, nothing else.
        write("Vehicle/Core/MavCommandQueue.cpp", "void MavCommandQueue::f() { sendWorker(false); }\n")
        write("Vehicle/Core/VehicleCommandSender.cpp", "void g() { _queue.sendAfterPendingWorker(true); }\n")
        clean = check_command_sender(src)
        results.append(("the queue and its sender may call its send members", clean == [], clean))
        write("High/High.cpp", "void f() {\n    queue->sendWorker(false, true, nullptr, 1);\n}\n")
        faults = check_command_sender(src)
        results.append(("a caller of sendWorker beside the sender",
                        any(f.startswith("High/High.cpp:2 calls the command queue's sendWorker") for f in faults),
                        faults))

        # README's names of classes: declared ones and tests pass, a name the code lacks fails.
        write("Low/Stage.h", "class ListStage : public QObject\n{\n};\nstruct StageHooks;\n")
        tests = os.path.join(top, "test")
        os.makedirs(os.path.join(tests, "Low"))
        with open(os.path.join(tests, "Low", "ListStageTest.cpp"), "w") as f:
            f.write("")
        named = [{"name": "Low"}]
        clean = check_named_types(src, tests, "- `Low` (Low): `ListStage`, `StageHooks`, `ListStageTest`.", named)
        results.append(("classes and tests the README names pass", clean == [], clean))
        faults = check_named_types(src, tests, "- `Low` (Low): `ListStage` and `CacheStage`.", named)
        results.append(("a class the README names and the code lacks",
                        any("names `CacheStage`" in f for f in faults), faults))

        # The vehicle's relays: a row is clean, a signal, call or getter handed on by hand is not.
        source = ("void Vehicle::_make()\n{\n    _health = new Health(this);\n"
                  "    connect(_health, &Health::error, this, &Vehicle::_showError);\n}\n"
                  "bool Vehicle::armed() const { return _armed; }\n")
        clean = check_vehicle_relays("    int id() const override { return _id; }\n", source)
        results.append(("a vehicle without hand-written relays passes", clean == [], clean))
        faults = check_vehicle_relays("", source + "    connect(&_state, &State::flyingChanged, this, &Vehicle::flyingChanged);\n")
        results.append(("a part's signal passed on by hand",
                        any("passes on _state's flyingChanged as flyingChanged" in f for f in faults), faults))
        faults = check_vehicle_relays("", source + "void Vehicle::land(double speed, bool pause)\n{\n"
                                      "    _health->land(speed, pause);\n}\n"
                                      "void Vehicle::hold() { _health->land(0.0, true); }\n")
        results.append(("a call handed on to a part by hand",
                        any("hands land on to _health" in f for f in faults)
                        and not any("hold" in f for f in faults), faults))
        faults = check_vehicle_relays("    bool landing() const { return _state.landing(); }\n",
                                      source + "int Vehicle::bits() const { return static_cast<int>(_health->bits()); }\n"
                                      + "    connect(&_state, &State::x, this, &Vehicle::_y);\n")
        results.append(("a part's getter read by hand",
                        any("Vehicle.cpp reads bits from _health" in f for f in faults)
                        and any("Vehicle.h reads landing from _state" in f for f in faults), faults))

        table = "#define T(KIND) \\\n    KIND##VALUE(bool, a, _p, a, aChanged, (bool a), \\\n        aChanged) \\\n"
        clean = check_relay_recipe("       KIND##VALUE(bool, a, _p, a,\n          aChanged, (bool a), aChanged)\n", table)
        results.append(("a recipe showing a row of the table passes", clean == [], clean))
        faults = check_relay_recipe("       KIND##VALUE(bool, b, _p, b, bChanged, (bool b), bChanged)\n", table)
        results.append(("a recipe showing a row the table lacks", any("no row of" in f for f in faults), faults))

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
    readme_path = os.path.join(layout["source_dir"], "src", "README.md")
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    faults += check_uses(layout, readme)
    faults += check_hooks(os.path.join(layout["source_dir"], "src"), readme)
    faults += check_command_sender(os.path.join(layout["source_dir"], "src"))
    faults += check_named_types(os.path.join(layout["source_dir"], "src"), os.path.join(layout["source_dir"], "test"),
                                readme, layout["components"])
    vehicle = os.path.join(layout["source_dir"], "src", "Vehicle", "Core", "Vehicle")
    with open(vehicle + ".h", encoding="utf-8") as h, open(vehicle + ".cpp", encoding="utf-8") as cpp:
        faults += check_vehicle_relays(h.read(), cpp.read())
    with open(os.path.join(layout["source_dir"], "docs", "DEVELOPING.md"), encoding="utf-8") as guide, \
            open(os.path.join(os.path.dirname(vehicle), "VehicleRelays.h"), encoding="utf-8") as table:
        faults += check_relay_recipe(guide.read(), table.read())
    hooks = code_hooks(os.path.join(layout["source_dir"], "src"))
    for fault in faults:
        print("FAIL: " + fault)
    print("%d components and %d static hooks checked, %d faults" % (len(layout["components"]), len(hooks), len(faults)))
    return 0 if ok and not faults else 1


if __name__ == "__main__":
    sys.exit(main())
