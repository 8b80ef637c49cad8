#!/usr/bin/env python3
"""Takes a picture of every screen that bench_game_frame measures, reached by the same taps, so that
two builds' pictures can be compared with tools/compare-pictures.py (a change to how frames are drawn
must not change what they show).

    bench/frame-pictures.py REPAIRSHOP_BINARY OUT_DIR [--screen WxH]

The game runs headless with --render on a fresh store, seed 5, as the benchmark boots it. The test
drive is taken standing at the start, three seconds in (the benchmark's driver is not part of the game).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

SCREENS = ["title", "jobList", "hub", "partsShop", "orderPart", "toolsShop", "watchAds", "overview",
           "areaView", "drive"]
ROAD = [
    ["tap-ui startButton", "frames 5"],
    ["tap-ui backButton", "frames 5"],
    ["tap-ui shopButton", "frames 10"],
    ["tap-ui PartShopItem", "frames 5"],
    ["tap-ui backButton", "frames 5", "tap-ui backButton", "frames 5", "tap-ui toolsButton", "frames 10"],
    ["tap-ui backButton", "frames 5", "tap-ui addCoinsButton", "frames 5"],
    ["tap-ui returnButton", "frames 5", "tap-ui jobsButton", "frames 10", "tap-ui reviewButton", "frames 3",
     "tap-ui acceptButton", "frames 2", "wait 2.5"],
    ["tap-part WHEEL", "wait 1.5"],
    ["tap-ui backButton", "wait 1", "tap-ui analizeButton", "frames 3", "tap-ui testDriveButton", "frames 2",
     "wait 3"],
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("out")
    parser.add_argument("--screen", default="1280x720")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    env = dict(os.environ)
    env.setdefault("LP_NUM_THREADS", "2")
    with tempfile.TemporaryDirectory() as folder:
        game = subprocess.Popen([args.binary, "--headless", "--automation", "--render", "--seed", "5",
                                 "--screen", args.screen, "--prefs", os.path.join(folder, "prefs.db")],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True, env=env)

        def run(line):
            game.stdin.write(line + "\n")
            game.stdin.flush()
            answer = json.loads(game.stdout.readline())
            if not answer.get("ok"):
                raise RuntimeError(f"{line}: {answer}")
            return answer

        def shown_wheel():
            for part in run("car")["parts"]:
                if part.get("shown") and part.get("slot", "").startswith("Wheel"):
                    return part["name"]
            raise RuntimeError("the car on the lift shows no wheel")

        try:
            run("prefs set-int tutorial.show 1")
            run("prefs set-int jobs.done 3")
            run("wait 16")
            for i, screen in enumerate(SCREENS):
                if i > 0:
                    for command in ROAD[i - 1]:
                        run("tap-part " + shown_wheel() if command == "tap-part WHEEL" else command)
                run("frames 1")
                run(f"screenshot {os.path.join(os.path.abspath(args.out), screen + '.png')}")
                print(f"{screen}: {run('state')['current']}", file=sys.stderr)
            run("quit")
        finally:
            game.stdin.close()
            game.wait(timeout=60)
    return 0


if __name__ == "__main__":
    sys.exit(main())
