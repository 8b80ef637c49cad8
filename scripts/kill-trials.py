#!/usr/bin/env python3
"""Kill trials: the game is killed with SIGKILL at random moments of scripted play, again and again on
one store, and after every kill the store must open intact and hold at least what was saved before it.

Each run plays on from where the last left off (start-up and loading, the title, the garage, the parts
shop, an order, deliveries on their way, a job accepted) while a counter in the store goes up after
every step; a value counts as saved once a frame has ended after it (the store commits at the end of
each frame). A random moment later the game is killed. Then the store is checked with SQLite
(integrity_check), must hold the counter at or above the last saved value, must not have been moved
aside, and the next run must start on it without calling it damaged.

    scripts/kill-trials.py build/debug/app/repairshop [KILLS] [SEED]
Prints one line per kill and a summary; exits non-zero when anything was lost or damaged.
"""
import json, os, random, signal, sqlite3, subprocess, sys, tempfile, threading, time

exe = os.path.realpath(sys.argv[1])
kills = int(sys.argv[2]) if len(sys.argv) > 2 else 120
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
work = tempfile.mkdtemp(prefix="kill-trials-")
store = os.path.join(work, "prefs.db")

PLAY = ["wait 16", "tap-ui startButton", "frames 5", "tap-ui backButton", "frames 3", "tap-ui shopButton",
        "frames 10", "tap-text 左后门", "frames 3", "tap-ui orderButton", "frames 3", "tap-ui backButton",
        "frames 3", "wait 5", "tap-ui jobsButton", "frames 5", "tap-ui reviewButton", "frames 3",
        "tap-ui acceptButton", "frames 2", "wait 3", "frames 30", "wait 20"]


def stored_counter():
    db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        row = db.execute("SELECT value FROM prefs WHERE key='trial.counter'").fetchone()
        return check, (row[0] if row else 0)
    finally:
        db.close()


def run(first_value, kill_after):
    game = subprocess.Popen([exe, "--headless", "--automation", "--seed", str(rng.randrange(1000)), "--prefs", store],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    saved = [first_value - 1]
    errors = []

    def play():
        counter = first_value
        try:
            for step in PLAY * 20:
                for command in (f"prefs set-int trial.counter {counter}", "frames 1", step):
                    game.stdin.write(command + "\n")
                    game.stdin.flush()
                    answer = json.loads(game.stdout.readline())
                    if command == "frames 1" and answer.get("ok"):
                        saved[0] = counter  # a frame ended after the change: committed
                counter += 1
            game.stdin.write("quit\n")
            game.stdin.flush()
        except (BrokenPipeError, ValueError, OSError):
            pass

    player = threading.Thread(target=play, daemon=True)
    player.start()
    time.sleep(kill_after)
    game.send_signal(signal.SIGKILL)
    game.wait()
    player.join(timeout=5)
    log = game.stderr.read()
    if "damaged" in log:
        errors.append("the store was called damaged at start")
    return saved[0], errors


lost = damaged = 0
counter = 1
start = time.monotonic()
for kill in range(1, kills + 1):
    kill_after = rng.uniform(0.05, 3.0)
    saved, errors = run(counter, kill_after)
    check, value = stored_counter()
    moved = [f for f in os.listdir(work) if ".damaged-" in f]
    problems = list(errors)
    if check != "ok":
        problems.append(f"integrity_check: {check}")
    if value < saved:
        problems.append(f"lost: stored {value}, saved {saved}")
        lost += 1
    if moved:
        problems.append(f"moved aside: {moved}")
    if check != "ok" or moved or errors:
        damaged += 1
    print(f"kill {kill:3d} after {kill_after:4.2f} s: saved {saved:5d}, stored {value:5d}"
          + ("" if not problems else "  <-- " + "; ".join(problems)), flush=True)
    counter = max(value, saved) + 1
print(f"{kills} kills in {time.monotonic() - start:.0f} s: {lost} lost, {damaged} damaged")
sys.exit(1 if lost or damaged else 0)
