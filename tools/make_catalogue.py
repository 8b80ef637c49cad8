#!/usr/bin/env python3
"""Writes content/data/catalogue.json, the authored catalogue.

The four wheel corners repeat the same slots with their own names, so the file is written from this
table rather than by hand. Edit the table, run the script, commit both. The game checks the result at
load (unique names, dependency trees, one tool at most per slot, tool unlocks that never hide a part
behind a locked one, depths).
"""
import json
import os

BRAKE, ENGINE, SPRING, LIFT = "刹车工具组", "发动机工具组", "弹簧压缩器", "液压举升机"
CORNERS = [("FL", "左前", "WheelFL", "左前轮"), ("FR", "右前", "WheelFR", "右前轮"),
           ("RL", "左后", "WheelRL", "左后轮"), ("RR", "右后", "WheelRR", "右后轮")]


def part(name, price, mass, interaction=None, **extra):
    p = {"name": name, "price": price, "mass": mass}
    if interaction:
        p["interaction"] = interaction
    p.update(extra)
    return p


def slot(group, parts, dependency="", delivery=1.0, tools=()):
    return {"group": group, "dependency": dependency, "deliveryMultiplier": delivery, "tools": list(tools),
            "parts": parts}


def opening(angle):
    return {"type": "Opening", "openingAngle": angle}


def power(value):
    return {"type": "AddMotorPower", "motorPower": value}


body = {
    "name": "车身", "type": "Body", "depthSummarized": 8,
    "camera": {"xAngle": 20, "startYAngle": 150, "distance": 6.0, "lookAtOffset": [0, 0.5, 0]},
    "slots": [
        slot("DoorFL", [part("左前门", 260, 22, opening([0, 68, 0]))], delivery=1.5),
        slot("DoorFR", [part("右前门", 260, 22, opening([0, -68, 0]))], delivery=1.5),
        slot("DoorRL", [part("左后门", 240, 20, opening([0, 68, 0]))], delivery=1.5),
        slot("DoorRR", [part("右后门", 240, 20, opening([0, -68, 0]))], delivery=1.5),
        slot("Bonnet", [part("引擎盖", 220, 16, opening([-55, 0, 0]))], delivery=1.5),
        slot("BootLid", [part("后备箱盖", 200, 14, opening([60, 0, 0]))], delivery=1.5),
        slot("BumperFront", [part("前保险杠", 150, 8), part("运动前保险杠", 260, 7)]),
        slot("BumperRear", [part("后保险杠", 140, 8), part("运动后保险杠", 240, 7)]),
        slot("MirrorL", [part("左后视镜", 60, 2)], delivery=0.5, tools=[BRAKE]),
        slot("MirrorR", [part("右后视镜", 60, 2)], delivery=0.5, tools=[BRAKE]),
        slot("HeadlightL", [part("左大灯", 110, 3), part("左氙气大灯", 190, 3)], delivery=0.8),
        slot("HeadlightR", [part("右大灯", 110, 3), part("右氙气大灯", 190, 3)], delivery=0.8),
    ],
}

wheels = []
for code, cn, area_type, area_name in CORNERS:
    hub, disc, wheel = "Hub" + code, "BrakeDisc" + code, "Wheel" + code
    wheels.append({
        "name": area_name, "type": area_type, "depthSummarized": 7,
        "camera": {"xAngle": 14, "startYAngle": 120 if code.endswith("L") else 240, "distance": 2.4,
                   "lookAtOffset": [0, 0.1, 0]},
        "slots": [
            slot(wheel, [part(cn + "钢制车轮", 80, 14, {"type": "WheelOffset"}),
                         part(cn + "铝合金车轮", 160, 10, {"type": "WheelOffset"})], disc),
            slot(disc, [part(cn + "刹车盘", 60, 6), part(cn + "打孔刹车盘", 110, 5)], hub, tools=[BRAKE]),
            slot("Caliper" + code, [part(cn + "刹车卡钳", 70, 3)], hub, delivery=0.8, tools=[BRAKE]),
            # The strut is bolted to the body and carries the spring; the hub carries the brake.
            slot("Shock" + code, [part(cn + "减震器", 90, 4), part(cn + "高性能减震器", 170, 4)],
                 tools=[SPRING]),
            slot("Spring" + code, [part(cn + "弹簧", 40, 3, {"type": "ChangeSuspensionSpring"})], "Shock" + code,
                 delivery=0.6, tools=[SPRING]),
            slot(hub, [part(cn + "轮毂", 90, 7)], delivery=1.2, tools=[BRAKE]),
        ],
    })

engine = {
    "name": "发动机", "type": "Engine", "depthSummarized": 30,
    "camera": {"xAngle": 48, "startYAngle": 180, "distance": 2.8, "lookAtOffset": [0, 0.2, 0]},
    "slots": [
        slot("Battery", [part("电瓶", 120, 15), part("大容量电瓶", 190, 18)], delivery=0.8),
        slot("AirFilter", [part("空气滤清器", 35, 1, power(20)), part("高流量空气滤清器", 80, 1, power(35))],
             delivery=0.5),
        slot("OilFilter", [part("机油滤清器", 25, 1)], delivery=0.5),
        slot("EngineBlock", [part("发动机缸体", 350, 90, power(260))], delivery=2.0, tools=[ENGINE]),
        slot("CylinderHead", [part("气缸盖", 400, 25, power(120))], "EngineBlock", delivery=1.8, tools=[ENGINE]),
        slot("SparkPlugs", [part("火花塞", 20, 1, power(40)), part("铱金火花塞", 45, 1, power(55))],
             "CylinderHead", delivery=0.5, tools=[ENGINE]),
        slot("IgnitionCoils", [part("点火线圈", 60, 2, power(30))], "CylinderHead", delivery=0.6, tools=[ENGINE]),
        slot("Alternator", [part("发电机", 180, 7)], "EngineBlock", tools=[ENGINE]),
        slot("Belt", [part("皮带", 30, 1)], "Alternator", delivery=0.5, tools=[ENGINE]),
        slot("Radiator", [part("散热器", 150, 8), part("铝制散热器", 230, 6)], delivery=1.2, tools=[ENGINE]),
        slot("Fan", [part("风扇", 60, 3)], "Radiator", delivery=0.7, tools=[ENGINE]),
    ],
}

exhaust = {
    "name": "排气系统", "type": "ExhaustSystem", "depthSummarized": 12,
    "camera": {"xAngle": -18, "startYAngle": 200, "distance": 4.2, "lookAtOffset": [0, -0.1, 0]},
    "slots": [
        slot("ExhaustManifold", [part("排气歧管", 160, 9)], delivery=1.3, tools=[LIFT]),
        slot("Catalyst", [part("催化转化器", 300, 7)], "ExhaustManifold", delivery=1.5, tools=[LIFT]),
        slot("ExhaustPipe", [part("排气管", 90, 6)], "Catalyst", tools=[LIFT]),
        slot("Muffler", [part("消声器", 120, 8), part("运动消声器", 220, 7)], "ExhaustPipe", tools=[LIFT]),
        # The tail pipe comes off from behind the car without the lift.
        slot("TailPipe", [part("尾管", 40, 2), part("镀铬尾管", 70, 2)], "Muffler", delivery=0.6),
    ],
}

areas = [body] + wheels + [engine, exhaust]

tools = []
for name in (BRAKE, ENGINE, SPRING, LIFT):
    unlocks = [s["group"] for a in areas for s in a["slots"] if name in s["tools"]]
    tools.append({"name": name, "unlocks": unlocks})
for a in areas:
    for s in a["slots"]:
        del s["tools"]

cars = [
    {"name": "Hatchback", "shape": "hatchback", "baseMass": 650, "drivetrain": "FWD", "paintMaterial": "CarPaint",
     "prefer": ["钢制车轮", "运动前保险杠"],
     "colors": [["朱红", [0.86, 0.22, 0.18]], ["天蓝", [0.30, 0.62, 0.88]], ["柠檬黄", [0.95, 0.80, 0.25]],
                ["薄荷绿", [0.45, 0.80, 0.62]], ["珍珠白", [0.93, 0.93, 0.90]]]},
    {"name": "Sedan", "shape": "sedan", "baseMass": 820, "drivetrain": "RWD", "paintMaterial": "CarPaint",
     "prefer": ["铝合金车轮", "氙气大灯", "铝制散热器"],
     "colors": [["深海蓝", [0.16, 0.25, 0.48]], ["银灰", [0.68, 0.70, 0.73]], ["酒红", [0.52, 0.12, 0.18]],
                ["墨黑", [0.12, 0.12, 0.14]], ["香槟金", [0.80, 0.70, 0.50]]]},
    {"name": "Pickup", "shape": "pickup", "baseMass": 1050, "drivetrain": "AWD", "paintMaterial": "CarPaint",
     "prefer": ["钢制车轮", "高性能减震器", "大容量电瓶"],
     "colors": [["橙色", [0.93, 0.50, 0.16]], ["军绿", [0.36, 0.42, 0.26]], ["沙色", [0.80, 0.70, 0.52]],
                ["白色", [0.92, 0.92, 0.92]], ["宝石蓝", [0.14, 0.36, 0.66]]]},
]
for car in cars:
    car["colors"] = [{"name": n, "color": c} for n, c in car["colors"]]

garages = [
    {"scene": "Garage0", "name": "小车库", "size": [14, 5, 13], "wall": [0.85, 0.72, 0.55],
     "floor": [0.55, 0.55, 0.53], "accent": [0.458, 0.812, 0.855],
     "camera": {"xAngle": 22, "startYAngle": 160, "distance": 6.5}},
    {"scene": "Garage1", "name": "城市修理厂", "size": [17, 6, 15], "wall": [0.62, 0.70, 0.74],
     "floor": [0.48, 0.50, 0.52], "accent": [0.95, 0.62, 0.20],
     "camera": {"xAngle": 24, "startYAngle": 150, "distance": 7.0}},
    {"scene": "Garage2", "name": "专业维修中心", "size": [22, 7, 18], "wall": [0.78, 0.78, 0.74],
     "floor": [0.40, 0.42, 0.46], "accent": [0.82, 0.855, 0.506],
     "camera": {"xAngle": 26, "startYAngle": 140, "distance": 7.5}},
]

customers = ["王伟", "李娜", "张强", "刘洋", "陈静", "杨帆", "赵敏", "黄磊", "周婷", "吴刚", "徐丽", "孙浩", "马琳",
             "朱军"]

doc = {"areas": areas, "tools": tools, "cars": cars, "garages": garages,
       "customers": [{"name": n, "photo": "Customers/%02d" % i} for i, n in enumerate(customers)]}
here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "content", "data", "catalogue.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump(doc, f, ensure_ascii=False, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
