#!/usr/bin/env python3
"""Mutation run: do the unit tests catch the faults listed in faults.txt?

Each fault is planted alone in a copy of the tree under build/mutation/tree (the committed HEAD,
or with --working-tree the files as they are now), the unit tests are rebuilt incrementally
(ninja) and run, and the file is put back. A fault is caught when a test fails, crashes or
hangs. A fault whose text is no longer found (the code moved on) or whose copy does not build
is reported apart: neither counts as caught. This is a tool for writing tests, not a CI gate.

    tests/mutation/run.py                    every fault
    tests/mutation/run.py wipe-kind-fixed    only the faults named
    tests/mutation/run.py --working-tree     test uncommitted tests and code
    tests/mutation/run.py --check            only say which faults' texts are not found
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tarfile
import io
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FAULTS = Path(__file__).resolve().parent / "faults.txt"
TEST_BINARY = "build/native/vantor_unit_tests"
TEST_TIMEOUT_S = 300


@dataclass
class Fault:
    name: str
    file: str
    original: str
    replacement: str
    line: int  # in faults.txt, for messages


def read_faults(path):
    """Blocks of 'fault:', 'file:', 'from:' and 'to:' lines; the text after 'from: ' and 'to: '
    is taken exactly, up to the end of the line ('to:' may be empty). '#' starts a comment line."""
    faults, current = [], {}
    def finish():
        if current:
            missing = {"fault", "file", "from", "to"} - current.keys()
            if missing:
                sys.exit(f"{path}:{current['line']}: missing {', '.join(sorted(missing))}")
            faults.append(Fault(current["fault"], current["file"], current["from"], current["to"], current["line"]))
            current.clear()
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if raw.startswith("#"):
            continue
        if not raw.strip():
            finish()
            continue
        key, sep, value = raw.partition(":")
        if not sep or key not in ("fault", "file", "from", "to"):
            sys.exit(f"{path}:{number}: expected 'fault:', 'file:', 'from:' or 'to:'")
        if key == "fault":
            finish()
            current["line"] = number
        current[key] = value[1:] if value.startswith(" ") else value
    finish()
    names = [f.name for f in faults]
    for n in names:
        if names.count(n) > 1:
            sys.exit(f"fault name {n} is used twice")
    return faults


def source_files(working_tree):
    """{relative path: bytes} of the tree to test."""
    if working_tree:
        listed = subprocess.run(["git", "ls-files", "-z", "-co", "--exclude-standard"], cwd=ROOT,
                                check=True, capture_output=True).stdout.split(b"\0")
        files = {}
        for rel in filter(None, listed):
            path = ROOT / rel.decode()
            if path.is_file():
                files[rel.decode()] = path.read_bytes()
        return files
    archive = subprocess.run(["git", "archive", "--format=tar", "HEAD"], cwd=ROOT, check=True,
                             capture_output=True).stdout
    files = {}
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        for member in tar.getmembers():
            if member.isfile():
                files[member.name] = tar.extractfile(member).read()
    return files


def sync_tree(tree, files):
    """Makes tree hold exactly `files` (build/ aside), rewriting only files whose bytes differ so
    that ninja rebuilds no more than changed."""
    tree.mkdir(parents=True, exist_ok=True)
    for rel, data in files.items():
        path = tree / rel
        if path.is_file() and path.read_bytes() == data:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    for path in sorted(tree.rglob("*"), reverse=True):
        rel = path.relative_to(tree).as_posix()
        if rel == "build" or rel.startswith("build/"):
            continue
        if path.is_file() and rel not in files:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


def build(tree, jobs):
    result = subprocess.run(["cmake", "--build", "build/native", "--target", "vantor_unit_tests", "--", f"-j{jobs}"],
                            cwd=tree, capture_output=True, text=True)
    return result.returncode == 0, result.stdout + result.stderr


def run_shard(tree, shard, shards):
    env = dict(os.environ, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(shard))
    try:
        result = subprocess.run([str(tree / TEST_BINARY), "--gtest_brief=1"], cwd=tree, env=env,
                                capture_output=True, text=True, errors="replace", timeout=TEST_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return False, [f"(shard {shard} hung past {TEST_TIMEOUT_S} s)"]
    failed = re.findall(r"^\[  FAILED  \] ([\w/.]+)", result.stdout, re.M)
    if result.returncode != 0 and not failed:
        failed = [f"(shard {shard} ended with status {result.returncode})"]
    return result.returncode == 0, sorted(set(failed))


def run_tests(tree, shards):
    """(passed, names of failing tests); the shards run side by side."""
    with concurrent.futures.ThreadPoolExecutor(shards) as pool:
        results = list(pool.map(lambda s: run_shard(tree, s, shards), range(shards)))
    return all(ok for ok, _ in results), sorted({n for _, names in results for n in names})


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", help="run only these faults")
    parser.add_argument("--working-tree", action="store_true", help="copy the files as they are, not HEAD")
    parser.add_argument("--tree", type=Path, default=ROOT / "build" / "mutation" / "tree")
    parser.add_argument("--jobs", type=int, default=8, help="build jobs and test shards (default 8)")
    parser.add_argument("--check", action="store_true", help="only check that every fault's text is found once")
    args = parser.parse_args()

    faults = read_faults(FAULTS)
    if args.names:
        unknown = set(args.names) - {f.name for f in faults}
        if unknown:
            sys.exit(f"no such fault: {', '.join(sorted(unknown))}")
        faults = [f for f in faults if f.name in args.names]

    files = source_files(args.working_tree)
    if args.check:
        missing = 0
        for fault in faults:
            count = files.get(fault.file, b"").decode("utf-8").count(fault.original)
            if count != 1:
                missing += 1
                print(f"{FAULTS.name}:{fault.line}: {fault.name}: the text occurs {count} times in {fault.file}")
        return 1 if missing else 0
    tree = args.tree.resolve()
    sync_tree(tree, files)
    if not (tree / "build/native/build.ninja").exists():
        subprocess.run(["cmake", "--preset", "native"], cwd=tree, check=True, stdout=subprocess.DEVNULL)
    ok, log = build(tree, args.jobs)
    if not ok:
        sys.exit("the clean copy does not build:\n" + log[-4000:])
    ok, failed = run_tests(tree, args.jobs)
    if not ok:
        sys.exit("the clean copy fails its unit tests: " + ", ".join(failed))

    outcomes = {"caught": [], "survived": [], "not found": [], "does not build": []}
    width = max(len(f.name) for f in faults)
    for fault in faults:
        path = tree / fault.file
        original = files.get(fault.file)
        text = original.decode("utf-8") if original is not None else ""
        count = text.count(fault.original)
        if count != 1:
            outcome, detail = "not found", f"the text occurs {count} times in {fault.file}"
        else:
            path.write_bytes(text.replace(fault.original, fault.replacement).encode("utf-8"))
            try:
                built, log = build(tree, args.jobs)
                if not built:
                    errors = [l for l in log.splitlines() if "error" in l][:2]
                    outcome, detail = "does not build", " | ".join(errors)
                else:
                    passed, failed = run_tests(tree, args.jobs)
                    if passed:
                        outcome, detail = "survived", ""
                    else:
                        shown = ", ".join(failed[:3]) + (f" and {len(failed) - 3} more" if len(failed) > 3 else "")
                        outcome, detail = "caught", "by " + shown
            finally:
                path.write_bytes(original)
        outcomes[outcome].append(fault.name)
        print(f"{outcome.upper() if outcome != 'caught' else outcome:14} {fault.name:{width}}  {detail}", flush=True)

    planted = len(outcomes["caught"]) + len(outcomes["survived"])
    print(f"\ncaught {len(outcomes['caught'])} of {planted} planted faults"
          + "".join(f"; {len(v)} {k}" for k, v in outcomes.items() if k in ("not found", "does not build") and v))
    for name in outcomes["survived"]:
        print(f"  survived: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
