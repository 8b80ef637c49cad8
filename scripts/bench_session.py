#!/usr/bin/env python3
"""A long scripted session of the release game, for its memory: jobs taken and finished in a loop, the
parts and tools shops visited between jobs, until the game's clock reaches the session's length.

The game runs headless with the automation driver on the virtual clock, so an hour of play costs a few
minutes of wall time; every minute of it is stepped frame by frame as the game would play it. After
every job the process's resident memory is read with the `memory` command. The report gives the peak,
the resident memory after each job and a least-squares slope of the later jobs (the first jobs load
what stays loaded: catalogue, templates, glyphs), with the goal next to each.

Usage: scripts/bench_session.py EXECUTABLE [--minutes 60] [--seed 11] [--render] [--log FILE]
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

PEAK_GOAL_MIB = 250
GROWTH_GOAL_KIB_PER_JOB = 64  # "no growth": less than this per job over the later jobs


# The screens of the garage side, left with their back (or cancel) button.
GARAGE_SIDE = ("ChooseJobState", "PartsShopState", "ToolsShopState", "ChooseGarageState", "OrderToolState",
               "JobDetailsState", "SettingsPopupState")


TRACE = bool(os.environ.get("BENCH_SESSION_TRACE"))  # every command and its answer on standard error


class GameError(RuntimeError):
    pass


class Game:
    def __init__(self, exe, flags, log):
        self.proc = subprocess.Popen([exe] + flags, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=log, text=True, bufsize=1)
        self.realtime = 0.0

    def __call__(self, line, must=True):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        text = self.proc.stdout.readline()
        while text and not text.startswith("{"):  # a wrapper's own output (a profiler's banner)
            text = self.proc.stdout.readline()
        if not text:
            raise GameError("the game ended while answering: " + line)
        answer = json.loads(text)
        if "realtime" in answer:
            self.realtime = answer["realtime"]
        if TRACE and line not in ("ui", "car", "state", "memory", "coins") and not line.startswith(("touch move", "frames 1")):
            print("    >", line, "->", text.strip()[:160], file=sys.stderr)
        if must and not answer.get("ok"):
            raise GameError(line + ": " + answer.get("error", "?"))
        return answer

    def frames(self, n):
        return self(f"frames {n}")

    def state(self):
        return self("state")["current"]

    def ui(self):
        return self("ui")["elements"]

    def tap(self, name, index=0):
        return self(f"tap-ui {name} {index}", must=False).get("ok", False)

    def close(self):
        try:
            self("quit", must=False)
        except (GameError, BrokenPipeError):
            pass
        self.proc.wait(timeout=60)


class Session:
    def __init__(self, game, out):
        self.g = game
        self.out = out
        self.jobs_done = 0
        self.jobs_failed = 0
        self.jobs_given_up = 0
        self.parts_replaced = 0
        self.parts_fixed = 0
        self.parts_ordered = 0
        self.tools_bought = 0
        self.shop_visits = 0
        self.ads_watched = 0
        self.coin_top_ups = 0
        self.memory = []  # (job number, game minutes, rss KiB, peak KiB)

    def say(self, text):
        print(text, file=self.out, flush=True)

    # ---- the garage ----

    def to_garage(self):
        """From wherever the game is, back to the hub (GarageState alone on the stack)."""
        for _ in range(30):
            self.dismiss_ad()
            s = self.g.state()
            if s == "GarageState":
                return
            if s in GARAGE_SIDE or s == "OrderPartState":
                if not self.g.tap("backButton"):
                    self.g.tap("cancelButton")
                self.g.frames(10)
            elif s in ("LoadingState", "LoadLevelState", None):
                self.g("wait 1")
            elif s == "TitleState":
                self.g.tap("startButton")
                self.g.frames(10)
            else:
                self.finish_screens()
        raise GameError("cannot get back to the garage from " + str(self.g.state()))

    def visit_shops(self):
        self.shop_visits += 1
        self.to_garage()
        # The parts shop, scrolled through and back.
        if self.g.tap("shopButton"):
            self.g.frames(10)
            for _ in range(3):
                self.g("drag 640 100 640 660 40")
            for _ in range(3):
                self.g("drag 640 660 640 100 40")
            self.g.frames(10)
            self.g.tap("backButton")
            self.g.frames(10)
        # The tools shop: the next tool, when the coins leave enough for a job's parts.
        if self.g.tap("toolsButton"):
            self.g.frames(10)
            if self.coins() >= 1500 and self.g(f"tap-text 购买", must=False).get("ok"):
                self.g.frames(10)
                if self.g.state() == "OrderToolState":
                    price = self.price()
                    if price is not None and self.coins() >= price + 600 and self.g.tap("orderButton"):
                        self.g.frames(10)
                        self.tools_bought += 1
                    if self.g.state() == "OrderToolState":
                        self.g.tap("cancelButton") or self.g.tap("backButton")
                        self.g.frames(10)
            self.to_garage()

    def coins(self):
        return self.g("coins")["coins"]

    def price(self):
        for e in self.g.ui():
            if e["name"] == "price" and e["text"]:
                digits = "".join(ch for ch in e["text"] if ch.isdigit())
                if digits:
                    return int(digits)
        return None

    # ---- a job ----

    def take_job(self):
        self.to_garage()
        if not self.g.tap("jobsButton"):
            raise GameError("the hub has no jobs button")
        self.g.frames(10)
        offers = self.g("jobs")["jobs"]
        buttons = [e for e in self.g.ui() if e["name"] == "reviewButton"]
        chosen = None
        for i, job in enumerate(offers):
            if job["locked"] or i >= len(buttons):
                continue
            if buttons[i]["rect"][1] < 0:  # below the visible part of the list
                continue
            chosen = i
            break
        if chosen is None:
            chosen = 0
        self.g.tap("reviewButton", chosen)
        self.g.frames(5)
        if not self.g.tap("acceptButton"):
            raise GameError("the job details have no accept button")
        self.g.frames(2)
        self.g("wait 3")
        for _ in range(10):
            if self.g.state() == "RepairCarOverviewState":
                return self.g("job")["job"]
            self.g("wait 1")
        raise GameError("the repair overview did not open: " + str(self.g.state()))

    def car(self):
        return self.g("car")

    def shown_part(self, slot):
        for p in self.car()["parts"]:
            if p["slot"] == slot and p["shown"]:
                return p
        return None

    def leave_area(self):
        for _ in range(12):
            c = self.car()
            if not c.get("areaView") and not c.get("selected"):
                return
            if self.g.state() != "RepairCarOverviewState":
                return
            self.g.tap("backButton")
            self.g.frames(30)

    def select(self, part):
        """Selects a part on the lift: the camera turned until the part is hit, the bonnet or a door
        opened when it is in front, and now and then the part in front taken off."""
        for attempt in range(40):
            if self.g.state() != "RepairCarOverviewState":
                return False
            c = self.car()
            if c.get("selected") == part["name"]:
                return True
            if c.get("areaView") and c.get("area") != part["area"] and part["area"] != "Body":
                self.leave_area()
                self.g("wait 1")  # the car turns on the lift; another angle
                continue
            answer = self.g(f"tap-part {part['name']}", must=False)
            if not answer.get("ok"):
                if c.get("areaView"):
                    self.leave_area()
                self.g("wait 1")
                continue
            self.g.frames(30)
            selected = answer.get("selected", "")
            if not selected or selected == part["name"]:
                continue
            other = {p["name"]: p for p in self.car()["parts"]}.get(selected)
            if other is not None and other["area"] == part["area"] and part["area"] != "Body":
                if attempt % 4 != 3 or not self.unmount(selected, keep=part["name"]):
                    self.turn_camera(attempt)
            elif other is not None and other["area"] == "Body" and self.button_text("unmountButton") == "打开":
                self.g.tap("unmountButton")  # the bonnet or a door in front: open it
                self.g.frames(60)
            else:
                self.g.tap("backButton")  # something else in front: let go of it, look from elsewhere
                self.g.frames(10)
                self.turn_camera(attempt)
        return False

    def needed_first(self):
        """The part the game's warning says must come off first, if it shows one."""
        for e in self.g.ui():
            text = e.get("text") or ""
            if "先卸载" in text:
                return text.split("先卸载", 1)[1].strip(" !！")
        return None

    def unmount(self, name, keep=None, depth=0):
        """Takes the selected part off, and before it the parts the game says must come off first
        (never `keep`, the part being worked on)."""
        for _ in range(6):
            before = len(self.car()["removed"])
            self.g.tap("unmountButton")
            self.g.frames(20)
            if len(self.car()["removed"]) > before:
                return True
            first = self.needed_first()
            if first is None or first == keep or depth > 5:
                return False
            if not (self.select_in_area(first) and self.unmount(first, keep, depth + 1)):
                return False
            if not self.select_in_area(name):
                return False
        return False

    def select_in_area(self, name):
        part = {p["name"]: p for p in self.car()["parts"]}.get(name)
        return part is not None and self.select(part)

    def clear_way(self, part):
        """Analyses the part, taking off first whatever the game says must come off before."""
        for _ in range(8):
            self.g.tap("analizeElementButton")
            self.g.frames(3)
            first = self.needed_first()
            if first is None:
                return True
            if not (self.select_in_area(first) and self.unmount(first, keep=part["name"])):
                return False
            if not self.select(part):
                return False
        return False

    def button_text(self, name):
        elements = self.g.ui()
        for i, e in enumerate(elements):
            if e["name"] == name:
                for child in elements[i + 1:i + 3]:
                    if child["path"].startswith(e["path"] + "/") and child.get("text"):
                        return child["text"]
        return None

    def turn_camera(self, attempt):
        """A swipe across the workshop turns the camera round the car (each time the other way)."""
        if attempt % 2 == 0:
            self.g("drag 300 360 700 360 20")
        else:
            self.g("drag 700 360 300 380 20")
        self.g.frames(20)

    def repair(self, name):
        health = next(p["health"] for p in self.car()["parts"] if p["name"] == name)
        if health < 50:
            return self.replace()
        if health <= 80:
            return self.fix()
        return True

    def replace(self):
        if not self.g.tap("replaceButton"):
            return False
        self.g.frames(5)
        for _ in range(12):
            s = self.g.state()
            if s != "ReplacePartState":
                break
            usable = [e for e in self.g.ui() if e["name"] == "useButton" and e["interactable"]]
            if usable:
                self.g.tap("useButton")
                self.g.frames(5)
                self.parts_replaced += 1
                return True
            if self.g.tap("getInstantlyButton"):
                self.g.frames(5)
                self.handle_short_of_coins()
                continue
            if self.g.tap("orderButton"):
                self.g.frames(5)
                if self.g.state() == "OrderPartState":
                    self.g.tap("orderButton")
                    self.g.frames(5)
                    self.parts_ordered += 1
                self.handle_short_of_coins()
                continue
            self.g("wait 5")  # the delivery is on its way
        return False

    def handle_short_of_coins(self):
        s = self.g.state()
        if s == "WatchXAdsPopUpState":
            before = self.coins()
            if self.g.tap("unlockButton"):
                self.g("wait 3")
            if self.coins() > before:
                self.ads_watched += 1
            else:
                self.g.tap("returnButton")
                self.g.frames(5)
                self.g("prefs set-int coins 2000")  # no video on this machine: the player's top-up
                self.coin_top_ups += 1
        if self.g.state() == "OrderPartState":
            self.g.tap("cancelButton")
            self.g.frames(5)

    def fix(self):
        if not self.g.tap("fixButton"):
            return False
        self.g.frames(10)
        for _ in range(6):
            if self.g.state() != "FixPartMinigameState":
                break
            self.rub()
            self.g("wait 3")
        if self.g.state() == "GenericPopupState":
            self.g.tap("rightButton")
            self.g.frames(5)
            self.parts_fixed += 1
            return True
        return False

    def rub(self):
        """One finger round and round over the middle of the screen, where the part is shown."""
        g = self.g
        g("touch down 4 645 400")
        for step in range(240):
            a = step * 0.35
            r = 30 + (step % 60) * 1.5
            x = 645 + r * math.cos(a)
            y = 400 + r * math.sin(a) * 0.8
            g(f"touch move 4 {x:.0f} {y:.0f}")
            g.frames(1)
        g("touch up 4 645 400")
        g.frames(2)

    def play_job(self):
        job = self.take_job()
        for broken in job["broken"]:
            if self.g.state() != "RepairCarOverviewState":
                break
            part = self.shown_part(broken["slot"])
            if part is None or part["health"] > 80:
                continue
            if self.select(part) and self.clear_way(part):
                self.repair(part["name"])
        if self.g.state() == "RepairCarOverviewState":
            self.leave_area()  # the overview checks the car when the area view closes
        self.finish_screens()

    def finish_screens(self):
        """Through the end-of-job screens (or the give-up popup) back to the garage."""
        for _ in range(20):
            self.dismiss_ad()
            s = self.g.state()
            if s == "GarageState" or s in GARAGE_SIDE:
                return
            if s == "SuccessState":
                self.g.tap("adCloseButton")
                self.g.frames(5)
                if self.g.tap("acceptButton"):
                    self.jobs_done += 1
                self.g("wait 3")
            elif s == "ScoreState":
                self.g.tap("okButton")
                self.g("wait 3")
            elif s == "TutorialSuccessState":
                self.g.tap("okButton")
                self.g.frames(5)
            elif s == "FailureState":
                self.jobs_failed += 1
                self.g.tap("acceptButton")
                self.g("wait 3")
            elif s == "RepairCarOverviewState":
                # Not repaired: the player gives up (back with nothing selected asks, then confirm).
                self.leave_area()
                self.g.tap("backButton")
                self.g.frames(5)
                if self.g.state() == "GenericPopupState":
                    self.g.tap("rightButton")
                    self.jobs_given_up += 1
                self.g("wait 3")
            elif s in ("GenericPopupState", "AnalysisResultsState", "ReplacePartState",
                       "FixPartMinigameState", "OrderPartState", "TestDrivePopupState"):
                if not any(self.g.tap(b) for b in ("rightButton", "okButton", "leftButton", "backButton",
                                                    "cancelButton")):
                    self.tap_any_button()
                self.g.frames(10)
            elif s == "WatchXAdsPopUpState":
                self.g.tap("returnButton")
                self.g.frames(5)
            else:
                self.g("wait 1")
        texts = [e["text"] for e in self.g.ui() if e.get("text")]
        raise GameError(f"stuck on {self.g.state()}, showing {texts}")

    def dismiss_ad(self):
        """An interstitial over the screen takes the taps until it is closed (it offers to after a moment)."""
        if any(e["name"] == "adCloseButton" for e in self.g.ui()):
            self.g("wait 2")
            self.g.tap("adCloseButton")
            self.g.frames(5)

    def tap_any_button(self):
        """The last interactable button on screen (popups are drawn last)."""
        buttons = [e for e in self.g.ui() if e["interactable"] and e["name"].endswith("Button")]
        if buttons:
            x, y, w, h = buttons[-1]["rect"]
            self.g(f"tap {x + w / 2:.0f} {y + h / 2:.0f}")
            self.g.frames(2)

    def note_memory(self):
        m = self.g("memory")
        self.memory.append((self.jobs_done + self.jobs_failed + self.jobs_given_up, self.g.realtime / 60,
                            m["rssKiB"], m["peakRssKiB"]))
        job, minutes, rss, peak = self.memory[-1]
        self.say(f"  after job {job:3d} at {minutes:5.1f} min: rss {rss / 1024:6.1f} MiB, peak {peak / 1024:6.1f} MiB,"
                 f" {m['objects']} objects in {m['scenes']} scenes, {m['prefsKeys']} stored keys"
                 f"  (done {self.jobs_done}, failed {self.jobs_failed}, given up {self.jobs_given_up})")


def slope(points):
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("exe")
    ap.add_argument("--minutes", type=float, default=60)
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--render", action="store_true", help="draw every frame (--headless --render)")
    ap.add_argument("--log", default=os.devnull, help="where the game's log goes")
    args = ap.parse_args()

    store = tempfile.mkdtemp(prefix="repairshop-session-")
    flags = ["--headless", "--automation", "--seed", str(args.seed), "--prefs", os.path.join(store, "prefs.db")]
    if args.render:
        flags.append("--render")
    out = sys.stdout
    try:
        return play(args, flags, out)
    finally:
        shutil.rmtree(store, ignore_errors=True)


def play(args, flags, out):
    with open(args.log, "w") as log:
        g = Game(args.exe, flags, log)
        s = Session(g, out)
        # A player past the tutorial (its popups and tutorial-only offers are the first job's business).
        g("prefs set-int tutorial.show 1")
        g("prefs set-int jobs.done 3")
        g("wait 16")
        g.tap("startButton")
        g.frames(10)
        s.say(f"session of {args.minutes:g} game minutes, seed {args.seed}, "
              f"{'drawing every frame' if args.render else 'logic only'}")
        m = g("memory")
        s.say(f"  at the hub:                  rss {m['rssKiB'] / 1024:6.1f} MiB")
        try:
            while g.realtime < args.minutes * 60:
                s.visit_shops()
                s.play_job()
                s.note_memory()
        except GameError as e:
            s.say(f"session stopped early: {e}")
        final = g("memory")
        g.close()

    peak_mib = final["peakRssKiB"] / 1024
    later = [(job, rss) for job, _, rss, _ in s.memory[len(s.memory) // 3:]]
    growth = slope(later)
    s.say("")
    s.say(f"game time {g.realtime / 60:.1f} min; jobs done {s.jobs_done}, failed {s.jobs_failed}, "
          f"given up {s.jobs_given_up}; parts replaced {s.parts_replaced} (ordered {s.parts_ordered}), "
          f"fixed by hand {s.parts_fixed}; tools bought {s.tools_bought}; shop visits {s.shop_visits}; "
          f"ads watched {s.ads_watched}; coin top-ups {s.coin_top_ups}")
    s.say(f"peak resident memory {peak_mib:.1f} MiB (goal <= {PEAK_GOAL_MIB} MiB): "
          f"{'met' if peak_mib <= PEAK_GOAL_MIB else 'MISSED'}")
    if s.memory:
        first, last = s.memory[0][2] / 1024, s.memory[-1][2] / 1024
        s.say(f"resident after the first job {first:.1f} MiB, after the last {last:.1f} MiB; "
              f"slope over the later {len(later)} jobs {growth:+.1f} KiB/job "
              f"(goal < {GROWTH_GOAL_KIB_PER_JOB} KiB/job): "
              f"{'met' if growth < GROWTH_GOAL_KIB_PER_JOB else 'MISSED'}")
    return 0 if s.memory else 1


if __name__ == "__main__":
    sys.exit(main())
