"""Runs every content generator on a copy of tools/ and content/ and fails when what they write differs from the
committed content/: a generator changed without its output, or an output edited by hand, is caught here.
    python3 regenerate_content.py SOURCE_ROOT
"""
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile


def generators(tools):
    found = sorted(glob.glob(os.path.join(tools, "make_*.py")))
    found += sorted(glob.glob(os.path.join(tools, "*", "make_*.py")))
    return found


def differences(a, b, where=""):
    cmp = filecmp.dircmp(a, b)
    out = [os.path.join(where, n) + " (only in the regenerated copy)" for n in cmp.left_only]
    out += [os.path.join(where, n) + " (only in the committed content)" for n in cmp.right_only]
    _, mismatch, errors = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    out += [os.path.join(where, n) + " (differs)" for n in mismatch + errors]
    for sub in cmp.common_dirs:
        out += differences(os.path.join(a, sub), os.path.join(b, sub), os.path.join(where, sub))
    return out


def main():
    root = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        for part in ("tools", "content"):
            shutil.copytree(os.path.join(root, part), os.path.join(scratch, part),
                            ignore=shutil.ignore_patterns("__pycache__"))
        scripts = generators(os.path.join(scratch, "tools"))
        if not scripts:
            print("no generator found under tools/")
            return 1
        for script in scripts:
            run = subprocess.run([sys.executable, script], cwd=scratch, capture_output=True, text=True)
            if run.returncode != 0:
                print("%s failed:\n%s" % (os.path.relpath(script, scratch), run.stderr))
                return 1
        changed = differences(os.path.join(scratch, "content"), os.path.join(root, "content"))
        if changed:
            print("content/ is not what its generators write; run them and commit the result:")
            for line in changed:
                print("  content/" + line)
            return 1
        print("content/ is what its %d generators write" % len(scripts))
        return 0


if __name__ == "__main__":
    sys.exit(main())
