"""Fails when the Android app's project does not hang together, as far as that shows without an SDK.

What an APK build would trip over only on a machine with the SDK and NDK: the manifest's activity
and provider, their Java classes, the JNI class name the native side is built for, the libraries the activity loads
and the ones CMake builds, the activity's native methods and the entry points JniEntry.cpp exports,
the files the CMake and Gradle projects name, and the library folders cmake/Android.cmake wants
and scripts/android-sources lays out. Usage: check_android_project.py TREE
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ANDROID_NS = "{http://schemas.android.com/apk/res/android}"


def read(tree, relative):
    path = tree / relative
    return path.read_text(encoding="utf-8") if path.is_file() else None


def manifest_activity(tree, faults):
    text = read(tree, "host/android/AndroidManifest.xml")
    if text is None:
        faults.append("host/android/AndroidManifest.xml is missing")
        return None
    activities = ET.fromstring(text).findall("application/activity")
    if len(activities) != 1:
        faults.append(f"the manifest declares {len(activities)} activities, not one")
        return None
    return activities[0].get(ANDROID_NS + "name")


def check_component_sources(tree, faults):
    """Every class the manifest names (the activity, the provider) is a source of host/android/java."""
    text = read(tree, "host/android/AndroidManifest.xml")
    for component in ET.fromstring(text).find("application") if text else []:
        name = component.get(ANDROID_NS + "name")
        if name and not (tree / "host/android/java" / (name.replace(".", "/") + ".java")).is_file():
            faults.append(f"the manifest's {component.tag} {name} has no source in host/android/java")


def check_activity_class(tree, activity, faults):
    """The manifest's activity is a Java class of host/android/java that extends SDL's activity."""
    relative = "host/android/java/" + activity.replace(".", "/") + ".java"
    source = read(tree, relative)
    if source is None:
        faults.append(f"the manifest's activity {activity} has no source {relative}")
        return None
    package, name = activity.rsplit(".", 1)
    if not re.search(rf"^package {re.escape(package)};", source, re.M):
        faults.append(f"{relative} is not in package {package}")
    if not re.search(rf"\bclass {name} extends SDLActivity\b", source):
        faults.append(f"{relative}: {name} does not extend SDLActivity")
    return source


def check_host_class(tree, activity, faults):
    """The native side is built for the manifest's activity (its exported names carry the class)."""
    match = re.search(r'set\(MIMI_HOST_CLASS "([^"]+)"', read(tree, "CMakeLists.txt") or "")
    built_for = match.group(1) if match else None
    if built_for != activity.replace(".", "/"):
        faults.append(f"CMakeLists.txt builds the native side for {built_for}, the manifest names {activity}")


def check_native_methods(tree, source, faults):
    """Every native method of the activity has its entry point in JniEntry.cpp, and no entry point
    is left without its method."""
    declared = set(re.findall(r"\bnative\s+\w+\s+(\w+)\s*\(", source))
    exported = set(re.findall(r"MIMI_JNI_METHOD\((\w+)\)\s*\(", read(tree, "host/android/JniEntry.cpp") or ""))
    for name in sorted(declared - exported):
        faults.append(f"native method {name} has no entry point in host/android/JniEntry.cpp")
    for name in sorted(exported - declared):
        faults.append(f"host/android/JniEntry.cpp exports {name}, which the activity does not declare")


def cmake_libraries(text):
    """add_library(NAME KIND sources...) calls of a CMake file: name -> (kind, sources)."""
    libraries = {}
    for name, body in re.findall(r"add_library\((\w+)\s+([^)]*)\)", text):
        words = body.split()
        libraries[name] = (words[0] if words else "", words[1:])
    return libraries


def check_cmake_sources(tree, faults):
    """The source files host/android/CMakeLists.txt names exist."""
    text = read(tree, "host/android/CMakeLists.txt") or ""
    variables = {"CMAKE_CURRENT_SOURCE_DIR": "."}

    def resolved(value):
        return re.sub(r"\$\{(\w+)\}", lambda m: variables.get(m.group(1), m.group(0)), value)

    for name, value in re.findall(r"set\((\w+) ([^)\s]+)\)", text):
        variables[name] = resolved(value)
    libraries = cmake_libraries(text)
    for library, (_, sources) in libraries.items():
        for source in sources:
            if not (tree / "host/android" / resolved(source)).resolve().is_file():
                faults.append(f"host/android/CMakeLists.txt: {library} names {source}, which does not exist")
    return libraries


def check_loaded_libraries(source, libraries, faults):
    """The activity loads SDL's library and the shared libraries host/android builds, the game's last
    (SDL looks for the program's start in the last one)."""
    match = re.search(r"getLibraries\(\)\s*\{\s*return new String\[\]\s*\{([^}]*)\}", source)
    if not match:
        faults.append("the activity does not name the libraries SDL loads (getLibraries)")
        return
    loaded = re.findall(r'"(\w+)"', match.group(1))
    shared = [name for name, (kind, _) in libraries.items() if kind == "SHARED"]
    for name in loaded:
        if name != "SDL2" and name not in shared:
            faults.append(f"the activity loads lib{name}.so, which host/android/CMakeLists.txt does not build")
    if not loaded or loaded[0] != "SDL2":
        faults.append("the activity does not load SDL2 first")
    if shared and (not loaded or loaded[-1] not in shared):
        faults.append("the activity does not load the game's library last")


def check_gradle(tree, activity, faults):
    """Gradle's namespace is the activity's package and the paths it names exist."""
    text = read(tree, "host/android/build.gradle")
    if text is None:
        faults.append("host/android/build.gradle is missing")
        return
    namespace = re.search(r"namespace '([^']+)'", text)
    if not namespace or namespace.group(1) != activity.rsplit(".", 1)[0]:
        faults.append("build.gradle's namespace is not the activity's package")
    named = re.findall(r"manifest\.srcFile '([^']+)'", text) + re.findall(r"java\.srcDirs = \['([^']+)'", text)
    named += [p.replace("${top}", "../..") for p in re.findall(r'path "([^"]+)"', text)]
    for path in named:
        if not (tree / "host/android" / path).exists():
            faults.append(f"build.gradle names {path}, which does not exist")
    stored = re.search(r"noCompress ([^\n]*)", text)
    if not stored or "'ttf'" not in stored.group(1):
        faults.append("build.gradle lets the fonts be compressed, which the engine reads at offsets")


def check_library_folders(tree, faults):
    """cmake/Android.cmake wants the library folders scripts/android-sources lays out."""
    wanted = re.search(r"foreach\(library ([^)]*)\)", read(tree, "cmake/Android.cmake") or "")
    laid_out = re.findall(r"(\w+):[\w.-]+:[\w.-]+", read(tree, "scripts/android-sources") or "")
    if not wanted or sorted(wanted.group(1).split()) != sorted(laid_out):
        faults.append("cmake/Android.cmake and scripts/android-sources do not agree on the library folders")


def faults_of(tree):
    faults = []
    activity = manifest_activity(tree, faults)
    if activity:
        source = check_activity_class(tree, activity, faults)
        check_host_class(tree, activity, faults)
        check_gradle(tree, activity, faults)
        libraries = check_cmake_sources(tree, faults)
        if source:
            check_native_methods(tree, source, faults)
            check_loaded_libraries(source, libraries, faults)
    check_component_sources(tree, faults)
    check_library_folders(tree, faults)
    return faults


def main():
    faults = faults_of(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s) in the Android project" if faults else "the Android project hangs together")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
