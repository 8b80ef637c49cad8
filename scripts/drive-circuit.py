#!/usr/bin/env python3
"""Drives the tutorial job's test drive as a player would, through the automation driver: one thumb
holds the gas, the other drags sideways on the wheel toward the road a few car lengths ahead; stuck,
the player backs out on the brake. Prints the game seconds the test distance took and, with --shots,
leaves pictures of the start, a bend and the results with the track behind them.

    scripts/drive-circuit.py build/debug/app/repairshop [--screen 1280x720] [--shots DIR] [--english]
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

LOOK_AHEAD = 14.0  # units of road ahead of the car's nearest place that the player aims at
FULL_LOCK = 30.0  # degrees of the front wheels
ENGLISH = 10  # the store's number for the language


class Game:
    def __init__(self, binary, screen, render, prefs):
        args = [binary, "--headless", "--automation", "--seed", "3", "--screen", screen, "--prefs", prefs]
        if render:
            args.append("--render")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)

    def say(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{command}: {answer}")
        return answer

    def rect(self, name):
        for e in self.say(f"ui {name}")["elements"]:
            if "TestDriveScreen" in e["path"]:
                return e["rect"]
        raise RuntimeError(f"no {name} on the drive screen")

    def close(self):
        self.say("quit")
        self.proc.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--screen", default="1280x720")
    parser.add_argument("--shots")
    parser.add_argument("--english", action="store_true")
    options = parser.parse_args()
    prefs = os.path.join(tempfile.mkdtemp(), "prefs.db")
    if options.english:
        # The language is read when the game starts: store it in a first run.
        first = Game(options.binary, options.screen, False, prefs)
        first.say(f"prefs set-int game.language {ENGLISH}")
        first.close()
    game = Game(options.binary, options.screen, options.shots is not None, prefs)

    def shot(name):
        if options.shots:
            game.say(f"screenshot {os.path.join(options.shots, name)}.png")

    # A player past the workshop tutorial takes the first offer and chooses the test drive.
    game.say("prefs set-int tutorial.show 1")
    game.say("wait 16")
    for button, settle in (("startButton", "frames 5"), ("reviewButton", "frames 2"),
                           ("acceptButton", "wait 2.5"), ("analizeButton", "frames 3"),
                           ("testDriveButton", "wait 3")):
        game.say(f"tap-ui {button}")
        game.say(settle)
    assert game.say("state")["current"] == "TestDriveState"
    clock = game.say("job")["job"]["timeLimit"]
    x, y, w, h = game.rect("gasPedal")
    gas = (x + w / 2, y + h / 2)
    x, y, w, h = game.rect("brakePedal")
    brake = (x + w / 2, y + h / 2)
    x, y, w, h = game.rect("steeringWheel")
    wheel = (x + w / 2, y + h / 4)  # the lower half: a sideways drag
    reach = w * 0.45
    shot("start")

    game.say(f"touch down 1 {gas[0]:.1f} {gas[1]:.1f}")
    game.say(f"touch down 2 {wheel[0]:.1f} {wheel[1]:.1f}")
    start = game.say("drive")
    begun = game.say("frames 1")["time"]
    slow_since, reversing_until, back_outs, bend_taken = begun, 0.0, 0, False
    while True:
        now = game.say("frames 6")["time"]
        if game.say("state")["current"] != "TestDriveState":
            break
        d = game.say("drive")
        if now - begun > 300:
            sys.exit("no finish within 300 s")
        if reversing_until:
            if now < reversing_until:
                continue
            reversing_until = 0
            game.say(f"touch up 3 {brake[0]:.1f} {brake[1]:.1f}")
            game.say(f"touch down 1 {gas[0]:.1f} {gas[1]:.1f}")
            slow_since = now
        if d["speed"] > 3:
            slow_since = now
        elif now - slow_since > 1:
            game.say(f"touch up 1 {gas[0]:.1f} {gas[1]:.1f}")
            game.say(f"touch down 3 {brake[0]:.1f} {brake[1]:.1f}")
            game.say(f"touch move 2 {wheel[0]:.1f} {wheel[1]:.1f}")
            reversing_until, back_outs = now + 2, back_outs + 1
            continue
        p, f = d["position"], d["forward"]
        road, along = d["road"]["point"], d["road"]["forward"]
        target = (road[0] + along[0] * LOOK_AHEAD, road[2] + along[2] * LOOK_AHEAD)
        want = math.degrees(math.atan2(target[0] - p[0], target[1] - p[2]))
        heading = math.degrees(math.atan2(f[0], f[2]))
        turn = (want - heading + 180) % 360 - 180  # positive: to the right
        amount = max(-1.0, min(1.0, turn / FULL_LOCK))
        game.say(f"touch move 2 {wheel[0] + amount * reach:.1f} {wheel[1]:.1f}")
        if not bend_taken and abs(turn) > 8 and d["distance"] > 120:
            shot("bend")
            bend_taken = True
    seconds = now - begun
    game.say("wait 3")
    d = game.say("drive")
    shot("results")
    print(f"test distance {d['maxDistance']:.0f} in {seconds:.1f} game seconds of the job's {clock:.0f} s "
          f"clock at {options.screen}; "
          f"back-outs {back_outs}, put back {d['resets']}; behind the results the car stands at "
          f"{d['speed']} km/h")
    game.close()


if __name__ == "__main__":
    main()
