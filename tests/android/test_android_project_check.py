"""The Android project check fails on each fault planted in a copy of the project's files."""
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_android_project  # noqa: E402

TOP = pathlib.Path(__file__).resolve().parents[2]
COPIED = ["CMakeLists.txt", "cmake/Android.cmake", "scripts/android-sources", "host/android",
          "engine/src/backends/jni"]

# (file, text in it, replacement, the fault reported)
PLANTED = [
    ("host/android/AndroidManifest.xml", "org.mimi.app.MimiActivity", "org.mimi.app.MainActivity",
     "the manifest's activity org.mimi.app.MainActivity has no source"),
    ("host/android/AndroidManifest.xml", "org.mimi.app.PictureProvider", "org.mimi.app.Pictures",
     "the manifest's provider org.mimi.app.Pictures has no source"),
    ("host/android/java/org/mimi/app/MimiActivity.java", "extends SDLActivity", "extends Object",
     "MimiActivity does not extend SDLActivity"),
    ("CMakeLists.txt", '"org/mimi/app/MimiActivity"', '"org/mimi/MimiActivity"',
     "builds the native side for org/mimi/MimiActivity"),
    ("host/android/JniEntry.cpp", "MIMI_JNI_METHOD(nativeInit)", "MIMI_JNI_METHOD(nativeStart)",
     "native method nativeInit has no entry point"),
    ("host/android/java/org/mimi/app/MimiActivity.java", '{"SDL2", "mimi"}', '{"SDL2", "main"}',
     "loads libmain.so, which host/android/CMakeLists.txt does not build"),
    ("host/android/java/org/mimi/app/MimiActivity.java", '{"SDL2", "mimi"}', '{"mimi", "SDL2"}',
     "does not load SDL2 first"),
    ("host/android/CMakeLists.txt", "FirstFinger.cpp", "Fingers.cpp",
     "mimi_android_host names Fingers.cpp, which does not exist"),
    ("host/android/CMakeLists.txt", "${jni_backend}/JniHostBridge.cpp", "${jni_backend}/HostBridge.cpp",
     "names ${jni_backend}/HostBridge.cpp, which does not exist"),
    ("host/android/build.gradle", "namespace 'org.mimi.app'", "namespace 'org.mimi'",
     "namespace is not the activity's package"),
    ("host/android/build.gradle", "manifest.srcFile 'AndroidManifest.xml'", "manifest.srcFile 'app/AndroidManifest.xml'",
     "build.gradle names app/AndroidManifest.xml, which does not exist"),
    ("host/android/build.gradle", "noCompress 'ttf', ", "noCompress ",
     "lets the fonts be compressed"),
    ("scripts/android-sources", "pugixml:pugixml:libpugixml-dev", "",
     "do not agree on the library folders"),
]


class AndroidProjectCheckTest(unittest.TestCase):
    def copy_of_project(self):
        tree = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, tree)
        for relative in COPIED:
            source, target = TOP / relative, tree / relative
            target.parent.mkdir(parents=True, exist_ok=True)
            (shutil.copytree if source.is_dir() else shutil.copy)(source, target)
        return tree

    def test_the_project_as_it_is_hangs_together(self):
        self.assertEqual(check_android_project.faults_of(self.copy_of_project()), [])

    def test_each_planted_fault_is_reported(self):
        for relative, text, replacement, reported in PLANTED:
            with self.subTest(planted=f"{relative}: {replacement or 'removed ' + text}"):
                tree = self.copy_of_project()
                path = tree / relative
                original = path.read_text(encoding="utf-8")
                self.assertIn(text, original)
                path.write_text(original.replace(text, replacement), encoding="utf-8")
                faults = check_android_project.faults_of(tree)
                self.assertTrue(any(reported in fault for fault in faults), faults)


if __name__ == "__main__":
    unittest.main()
