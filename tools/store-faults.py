#!/usr/bin/env python3
"""What the game does with a store it cannot simply open: held by another program, on a full disk,
read-only, a folder at its path. Each case starts the game headless on a store holding 1234 coins,
runs 600 frames over about 5 s of real time (for the full disk, space is freed after 1.5 s), and prints what the player got and
what the log said. Needs root for the private mounts (unshare -m).
    tools/store-faults.py build/debug/app/repairshop
"""
import json, os, shutil, sqlite3, subprocess, sys, tempfile, textwrap, threading, time

exe = os.path.realpath(sys.argv[1])
work = tempfile.mkdtemp(prefix="store-faults-")


def game(db, commands, wrapper=None, after="true"):
    args = [exe, "--headless", "--automation", "--seed", "1", "--prefs", db]
    if wrapper:
        args = ["unshare", "-m", "sh", "-c", wrapper + ' && "$@"; rc=$?; ' + after + '; exit $rc', "_"] + args
    start = time.monotonic()
    p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    answers = []
    for command in commands + ["quit"]:
        if isinstance(command, float):  # seconds of real time between commands
            time.sleep(command)
            continue
        p.stdin.write(command + "\n")
        p.stdin.flush()
        answers.append(json.loads(p.stdout.readline() or "{}"))
    p.stdin.close()
    err = p.stderr.read()
    p.wait(timeout=120)
    log = [l for l in err.splitlines() if "store" in l or "preferences" in l.lower()]
    return p.returncode, answers, log, time.monotonic() - start


def seeded(folder):
    os.makedirs(folder, exist_ok=True)
    db = os.path.join(folder, "prefs.db")
    game(db, ["prefs set-int coins 1234", "frames 2"])
    return db


def report(name, result, extra=""):
    code, answers, log, took = result
    coins = [a.get("coins") for a in answers if "coins" in a]
    print(f"== {name}: exit {code}, {took:.1f} s, coins seen {coins} {extra}")
    print(f"   {len(log)} store log lines" + "".join("\n   | " + l[:220] for l in log[:4]))


# Held by another program in exclusive locking mode for 3 s after the game starts.
db = seeded(os.path.join(work, "busy"))
holder = sqlite3.connect(db, isolation_level=None, check_same_thread=False)
holder.execute("PRAGMA locking_mode=EXCLUSIVE")
holder.execute("BEGIN EXCLUSIVE")
holder.execute("UPDATE prefs SET value=value WHERE key='coins'")
holder.execute("COMMIT")
threading.Timer(3.0, holder.close).start()
report("busy 3 s", game(db, ["frames 300", 5.0, "frames 300", "coins", "state"]), f"files {sorted(os.listdir(os.path.dirname(db)))}")

# A full disk at start, then space is freed while the game runs.
folder = os.path.join(work, "full")
db = seeded(folder)
shutil.copy(db, db + ".seed")
mount = os.path.join(work, "fullmnt")
os.makedirs(mount)
wrapper = textwrap.dedent(f"""
    mount -t tmpfs -o size=64k tmpfs {mount} && cp {db}.seed {mount}/prefs.db &&
    (dd if=/dev/zero of={mount}/fill bs=1k 2>/dev/null; true) &&
    (sleep 1.5; rm -f {mount}/fill) & true""").replace("\n", " ")
res = game(mount + "/prefs.db", ["coins", "prefs set-int coins 4321", "frames 300", 5.0, "frames 300", "coins"], wrapper=wrapper,
           after=f"mkdir {work}/fullafter && cp {mount}/prefs.db* {work}/fullafter/")
try:
    kept = sqlite3.connect(f"file:{work}/fullafter/prefs.db?mode=ro", uri=True).execute(
        "SELECT value FROM prefs WHERE key='coins'").fetchall()
except sqlite3.Error as e:
    kept = f"none ({e}; files {sorted(os.listdir(work + '/fullafter')) if os.path.isdir(work + '/fullafter') else []})"
report("full disk, space freed after 1.5 s", res, f"coins in the store afterwards {kept}")

# Read-only: a read-only mount holding the store.
db = seeded(os.path.join(work, "ro"))
mount = os.path.join(work, "romnt")
os.makedirs(mount)
wrapper = f"mount -t tmpfs tmpfs {mount} && cp {db} {mount}/prefs.db && mount -o remount,ro {mount}"
report("read-only", game(mount + "/prefs.db", ["frames 300", 5.0, "frames 300", "coins"], wrapper=wrapper))

# A folder at the store's path.
folder = os.path.join(work, "folder", "prefs.db")
os.makedirs(folder)
open(os.path.join(folder, "keep.txt"), "w").write("mine")
res = game(folder, ["frames 300", 5.0, "frames 300", "coins"])
report("folder at the path", res, f"folder still there: {os.path.isdir(folder)}, "
       f"siblings {sorted(os.listdir(os.path.dirname(folder)))}")
shutil.rmtree(work, ignore_errors=True)
