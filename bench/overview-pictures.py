#!/usr/bin/env python3
"""Takes pictures of the repair overview from many angles, with the body faded before each door in
turn and with the bonnet open, so that two builds' pictures can be compared with
tools/compare-pictures.py: what a change to drawing leaves out must not be missed from any angle.

    bench/overview-pictures.py REPAIRSHOP_BINARY OUT_DIR [--screen WxH]

The game runs headless with --render on a fresh store, seed 5, and reaches the first offer's overview
as bench/frame-pictures.py does. The camera is turned round the car in eight drags, from below and
above in turn; then each door and the bonnet are tapped (a door on the far side fades the body in front
of it), the bonnet is opened and the open bonnet seen from four more angles.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROAD = ["prefs set-int tutorial.show 1", "prefs set-int jobs.done 3", "wait 16", "tap-ui startButton", "frames 5",
        "tap-ui backButton", "frames 5", "tap-ui jobsButton", "frames 10", "tap-ui reviewButton", "frames 3",
        "tap-ui acceptButton", "frames 2", "wait 2.5"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("out")
    parser.add_argument("--screen", default="1280x720")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)
    width, height = map(int, args.screen.split("x"))
    env = dict(os.environ)
    env.setdefault("LP_NUM_THREADS", "2")
    with tempfile.TemporaryDirectory() as folder:
        game = subprocess.Popen([args.binary, "--headless", "--automation", "--render", "--seed", "5",
                                 "--screen", args.screen, "--prefs", os.path.join(folder, "prefs.db")],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True, env=env)

        def run(line, check=True):
            game.stdin.write(line + "\n")
            game.stdin.flush()
            answer = json.loads(game.stdout.readline())
            if check and not answer.get("ok"):
                raise RuntimeError(f"{line}: {answer}")
            return answer

        taken = 0

        def picture(tag):
            nonlocal taken
            run("frames 1")
            run(f"screenshot {os.path.join(out, f'{taken:02d}-{tag}.png')}")
            taken += 1

        def turn(rise):
            run(f"drag {width * 0.45:.0f} {height * 0.5:.0f} {width * 0.6:.0f} {height * (0.5 + rise):.0f} 10")
            run("wait 0.6")

        try:
            for command in ROAD:
                run(command)
            for i in range(8):
                turn(0.12 if i % 2 else -0.12)
                picture(f"turn{i}")
            parts = [part for part in run("car")["parts"] if part.get("shown")]
            for slot in ["DoorFL", "DoorFR", "DoorRL", "DoorRR", "Bonnet"]:
                names = [part["name"] for part in parts if part.get("slot") == slot]
                if not names:
                    continue
                run("tap-part " + names[0], check=False)
                run("wait 1")
                picture(f"select-{slot}")
                if slot == "Bonnet":
                    run("tap-ui unmountButton")
                    run("wait 2")
                    picture("bonnet-open")
                    for i in range(4):
                        turn(-0.05)
                        picture(f"bonnet-open-turn{i}")
                run("tap-ui backButton", check=False)
                run("wait 0.5")
            print(f"{taken} pictures in {out}", file=sys.stderr)
            run("quit")
        finally:
            game.stdin.close()
            game.wait(timeout=60)
    return 0


if __name__ == "__main__":
    sys.exit(main())
