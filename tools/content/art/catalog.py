#!/usr/bin/python3
"""Every picture, sheet frame and sheet the game can ask for, with its size and its drawing recipe.

Run it to rewrite names.tsv, the committed table that the generator draws from and the content
checks test against:  /usr/bin/python3 tools/content/art/catalog.py
With --check it only reports whether names.tsv is up to date.

Columns of names.tsv: name, width, height, sheet ("-" for a plain image file, otherwise the sheet
whose atlas holds the frame), recipe (module.function in recipes/), arguments (key=value, comma
separated). Sheets themselves are rows with the recipe "sheet" and size 0 x 0.
"""
import os
import sys

sys.dont_write_bytecode = True  # the build leaves the source tree as it was
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the shared roster
import roster  # noqa: E402

STAGES = roster.MEMBERS
AREAS = (1, 2)


def rows():
    out = []

    def add(name, w, h, sheet, recipe, **args):
        out.append((name, w, h, sheet, recipe, args))

    # Sheets loaded at start-up and kept for the whole run.
    pre1, pre2 = "tex_pre001.plist", "tex_pre002.plist"
    icon, msg, bou = "tex_stageicon.plist", "tex_wdmsgbox001.plist", "tex_mimikakibou.plist"
    train, trainicon = "tex_stagetrain.plist", "tex_stagetrainicon.plist"

    # Title and start-up.
    add("splash-tall.png", 640, 1136, "-", "title.splash")
    add("bg_title01.png", 640, 1136, "-", "title.back")
    add("bg_title02.png", 640, 960, "-", "title.logo")
    add("title_member.png", 640, 460, "-", "title.members")
    add("title_train.png", 660, 280, "-", "title.train")

    # Popups and message box.
    add("bg_poplarge.png", 612, 830, "-", "popup.large")
    add("bg_ItemInfo.png", 610, 700, "-", "popup.iteminfo")
    add("pop_guide.png", 550, 780, "-", "popup.guide")
    add("pop_WDMsgbox001.png", 540, 290, msg, "popup.msgbox")
    for kind, (w, h) in ((1, (230, 76)), (2, (230, 76)), (3, (460, 76)), (4, (460, 76))):
        for state in (1, 2):
            add("btn_WDMsgbox%03d%02d.png" % (kind, state), w, h, msg, "ui.msgbutton",
                kind=kind, pressed=state - 1)
    add("btn_close.png", 200, 76, pre2, "ui.label_button", text="とじる", colour="pink")
    for page_set, pages in ((1, 3), (2, 3), (3, 1)):
        for page in range(1, pages + 1):
            add("tutorial%02d%02d.png" % (page_set, page), 536, 600, "-", "tutorial.page",
                set=page_set, page=page)

    # Main scene: faces, walls, effects.
    for s in STAGES:
        sheet = "tex_main%03d.plist" % s
        for x in range(1, 8):
            for y in (1, 2):
                add("mimi%02d%02d%02d.png" % (s, x, y), 640, 580, sheet, "face.layer",
                    member=s, expression=x, layer=y)
    for s in STAGES:
        for a in AREAS:
            add("bg_kabe_nomal%02d%02d.png" % (s, a), 640, 1136, "-", "walls.normal",
                member=s, area=a)
    add("bg_kabe_happy.png", 640, 1136, "-", "walls.happy")
    for n in range(1, 8):
        add("bg_kabe_nazo%03d.png" % n, 640, 1136, "-", "walls.mystery", n=n)
    add("kakimoji_main0000.png", 520, 260, pre1, "effects.hit")

    # The ear pick: the pick pictures start at the top edge of their texture (packed at y = 0).
    for g in (1, 2):
        add("bou%02d.png" % g, 90, 452, bou, "pick.stick", grade=g)
    for g in (1, 2, 3):
        add("bonten%02d.png" % g, 262, 249, bou, "pick.fluff", grade=g)
    add("bonten0302.png", 80, 80, bou, "pick.gold_overlay")
    for m in STAGES:
        add("bonten0303%02d.png" % m, 70, 70, bou, "people.tiny_head", member=m)

    # Main scene: menus, tabs, balloons, pain gauge, cure item.
    for m in STAGES:
        add("btn_member%02d.png" % m, 100, 100, trainicon, "people.member_button", member=m)
    add("menuge_fukidashi01.png", 140, 66, pre1, "ui.tab_balloon", text="メニュー", tail="right")
    add("menuge_fukidashi02.png", 160, 66, pre1, "ui.tab_balloon", text="ステージ", tail="right")
    add("menuge_fukidashi03.png", 130, 66, pre1, "ui.tab_balloon", text="とじる", tail="left")
    add("menuge_fukidashi05.png", 280, 100, pre1, "ui.tab_balloon", text="ステージを えらんでね！",
        tail="down")
    add("menuge_fukidashi06.png", 390, 88, pre1, "ui.gauge_balloon")
    for n, (text, icon_kind) in ((1, ("せってい", "gear")), (2, ("みみくそ", "wax")),
                                 (3, ("みみげ", "hair")), (5, ("ごほうび", "gift"))):
        add("btn_menu%03d.png" % n, 96, 116, pre1, "ui.menu_button", text=text, icon=icon_kind)
    add("menu_main.png", 640, 300, "-", "ui.menu_panel")
    add("btn_offical.png", 170, 90, pre1, "ui.label_button", text="公式サイト", colour="blue")
    add("menucure001.png", 80, 80, pre1, "items.cure_icon")
    add("item_shop0101.png", 200, 200, pre1, "items.cure_item")
    add("btn_useitem01.png", 220, 90, pre1, "ui.label_button", text="つかう", colour="pink")
    add("btn_useitem02.png", 220, 90, pre1, "ui.label_button", text="やめる", colour="grey")
    for i in range(2 * roster.MEMBER_COUNT + 2):  # the engine, two cars a member, the tail
        add("stage_train%02d.png" % i, 250, 421, train, "train.car", index=i)
    for s in STAGES:
        for a in AREAS:
            add("btn_stage%02d%02d.png" % (s, a), 170, 170, icon, "people.stage_button",
                member=s, area=a)
    add("btn_stage%02d01.png" % roster.EVERYONE, 170, 170, icon, "people.stage_button",
        member=roster.EVERYONE, area=1)
    add("lock_stage01.png", 170, 170, icon, "ui.lock_mark")
    add("lock_stage02.png", 170, 170, icon, "ui.now_mark")

    # Speech balloons.
    add("fukidasi1.png", 340, 250, "-", "balloons.talk")
    add("fukidasi2.png", 400, 260, "-", "balloons.happy")
    add("fukidasi3.png", 600, 440, "-", "balloons.cry")
    add("fukidasi4.png", 396, 190, "-", "balloons.passing")

    # Walking figures, one sheet per member.
    for m in STAGES:
        sheet = "tex_chara%02d.plist" % m
        for f in range(1, 5):
            add("chara%02d01%02d.png" % (m, f), 150, 220, sheet, "people.walk_side", member=m,
                frame=f)
        for f in (1, 2):
            add("chara%02d02%02d.png" % (m, f), 150, 220, sheet, "people.walk_front",
                member=m, frame=f)

    # Pull-out.
    tre = "tex_treasure001.plist"
    for s in STAGES:
        add("bg_treasure%02d.png" % s, 640, roster.COURSE_HEIGHT[s], "-", "course.background", stage=s)
    add("moji_wait01.png", 460, 160, tre, "effects.ready", text="よーい…")
    # It flies off to x -200 by its centre: no wider than 400, or its right end stays on screen.
    add("moji_wait02.png", 390, 160, tre, "effects.ready", text="スタート！")
    for g in (1, 2):
        add("treasure_bou%03d.png" % g, 80, 420, tre, "pick.pullout_stick", grade=g)
    add("treasure_katamari001.png", 120, 110, tre, "items.lump", special=0)
    add("treasure_katamari002.png", 120, 110, tre, "items.lump", special=1)
    add("mimige001.png", 70, 250, tre, "hairs.plain", kind=1)
    add("mimige002.png", 90, 230, tre, "hairs.plain", kind=2)
    add("mimige_fukidashi.png", 240, 240, tre, "balloons.hair")
    for s in STAGES:
        sheet = "tex_treasmimige%02d.plist" % s
        for a in AREAS:
            for i in (1, 2, 3):
                add("s_treasmimige%02d%02d%02d.png" % (s, a, i), 120, 200, sheet,
                    "hairs.character", stage=s, area=a, index=i, look="course")
    obstacles(add)

    # Result screen.
    add("bg_itemget.png", 1320, 1320, "-", "result.rays")
    add("logo_success.png", 640, 1136, "-", "result.confetti")
    suc = "tex_success.plist"
    add("kakimoji_new.png", 260, 120, suc, "effects.mark", text="NEW!", colour="pink")
    add("kakimoji_big.png", 300, 130, suc, "effects.mark", text="さいだい！", colour="gold")
    add("bg_itemgettext.png", 600, 150, suc, "result.text_plate")
    add("btn_ok.png", 200, 90, suc, "ui.label_button", text="OK", colour="pink")
    for n, size in ((1, 100), (2, 200), (3, 240), (4, 280), (5, 320)):
        add("mimikuso%03d.png" % n, size, size, "tex_mimikuso.plist", "items.wax", size_class=n)
    for s in STAGES:
        for a in AREAS:
            sheet = "tex_smimikuso%02d%02d.plist" % (s, a)
            for i in range(1, 7):
                add("s_mimikuso%02d%02d%02d.png" % (s, a, i), 300, 300, sheet, "items.super_wax",
                    stage=s, area=a, index=i)
                add("s_mimikuso%02d%02d%02d_th.png" % (s, a, i), 130, 130, sheet,
                    "items.super_wax", stage=s, area=a, index=i, thumb=1)
    for s in STAGES:
        sheet = "tex_smimige%02d.plist" % s
        for a in AREAS:
            for i in (1, 2, 3):
                add("s_mimige%02d%02d%02d.png" % (s, a, i), 240, 280, sheet, "hairs.character",
                    stage=s, area=a, index=i, look="card")
                add("s_mimige%02d%02d%02dw.png" % (s, a, i), 240, 280, sheet, "hairs.character",
                    stage=s, area=a, index=i, look="silhouette")

    # Collections.
    add("bg_list_item.png", 640, 1136, "-", "screens.list_item")
    lst = "tex_list_item.plist"
    add("flame_icon.png", 170, 170, lst, "ui.slot_frame", state="owned")
    add("flame_icon_no.png", 170, 170, lst, "ui.slot_frame", state="open")
    add("flame_icon_no2.png", 170, 170, lst, "ui.slot_frame", state="locked")
    add("flame_icon_pika.png", 200, 200, lst, "effects.flash")
    add("bg_list_mimige_base.png", 640, 1136, "-", "screens.list_hair")

    # Rewards.
    add("bg_reward01.png", 640, 1136, "-", "screens.reward")
    rew = "tex_reward.plist"
    add("flame_reward_title.png", 420, 180, rew, "ui.title_frame")
    add("btn_reward01.png", 460, 180, rew, "ui.reward_button", reward=1)
    add("btn_reward02.png", 460, 180, rew, "ui.reward_button", reward=2)
    add("lock_reward01.png", 480, 190, rew, "ui.reward_lock")
    for p in range(1, roster.EVERYONE + 1):
        for r in (1, 2):
            add("rewardback%02d%02d.png" % (p, r), 640, 1136, "-", "rewards.back", page=p,
                reward=r)
            for n in (1, 2):
                add("reward%02d%02d%02d.png" % (p, r, n), 750, 1334, "-", "rewards.picture",
                    page=p, reward=r, picture=n)

    # Settings.
    add("bg_config.png", 640, 1136, "-", "screens.config")
    cfg = "tex_config.plist"
    add("btn_onoff01.png", 150, 70, cfg, "ui.switch", on=1)
    add("btn_onoff02.png", 150, 70, cfg, "ui.switch", on=0)
    add("btn_bgmF.png", 300, 100, cfg, "ui.setting_balloon", text="BGM", icon="note")
    add("btn_voiceF.png", 300, 100, cfg, "ui.setting_balloon", text="ボイス", icon="voice")
    add("btn_vibeF.png", 300, 100, cfg, "ui.setting_balloon", text="バイブ", icon="vibe")
    add("btn_credit.png", 280, 90, cfg, "ui.label_button", text="クレジット", colour="mint")
    add("btn_osusume.png", 280, 90, cfg, "ui.label_button", text="おすすめ", colour="yellow")

    # Buttons shared by several screens.
    add("btn_back01.png", 180, 80, pre2, "ui.label_button", text="もどる", colour="blue")
    add("btn_back02.png", 240, 90, pre2, "ui.label_button", text="もどる", colour="blue")
    add("btn_left01.png", 80, 80, pre2, "ui.arrow_button", direction="left", big=0)
    add("btn_right01.png", 80, 80, pre2, "ui.arrow_button", direction="right", big=0)
    add("btn_left02.png", 100, 90, pre2, "ui.arrow_button", direction="left", big=1)
    add("btn_right02.png", 100, 90, pre2, "ui.arrow_button", direction="right", big=1)
    add("btn_snsTwitter.png", 90, 90, pre2, "ui.share_button", service="tw")
    add("btn_snsFB.png", 90, 90, pre2, "ui.share_button", service="fb")
    add("btn_snsLINE.png", 90, 90, pre2, "ui.share_button", service="line")
    return out


def obstacles(add):
    o = "obstacles"
    add("t_cumber0101.png", 643, 300, "-", o + ".curtain")
    add("t_cumber0102.png", 200, 260, "-", o + ".floating_man")
    for n, kind in ((3, "daruma"), (4, "kokeshi"), (5, "teacup")):
        add("t_cumber01%02d.png" % n, 130, 130, "-", o + ".faller", kind=kind)
    add("t_cumber0201.png", 200, 120, "-", o + ".meteor")
    add("t_cumber0202.png", 120, 240, "-", o + ".shuttle")
    add("t_cumber0203.png", 130, 130, "-", o + ".star")
    add("t_cumber0204.png", 90, 740, "-", o + ".oxygen_frame")
    add("t_cumber0205.png", 50, 700, "-", o + ".oxygen_bar")
    # The bat's pattern takes the stage number, but only stage 3 flies it (for stages 5 and 6 the
    # same names belong to the rails and the falling stars).
    for f in (1, 2):
        add("t_cumber%02d03%02d.png" % (3, f), 150, 100, "-", o + ".bat", stage=3, frame=f)
    for v in (1, 2):
        add("t_cumber03%02d01.png" % v, 160, 900, "-", o + ".tall_man", variant=v)
        add("t_cumber03%02d02.png" % v, 235, 90, "-", o + ".arm", variant=v)
    add("t_cumber0304.png", 280, 150, "-", o + ".slam_text")
    add("t_cumber040101.png", 520, 200, "-", o + ".half_pipe")
    add("t_cumber040102.png", 110, 110, "-", o + ".skater")
    add("t_cumber040201.png", 600, 120, "-", o + ".banister")
    add("t_cumber040202.png", 110, 120, "-", o + ".slider")
    add("t_cumber050101.png", 170, 300, "-", o + ".gate_post")
    add("t_cumber050102.png", 480, 40, "-", o + ".gate_bar")
    for f in (1, 2):
        add("t_cumber0502%02d.png" % f, 170, 300, "-", o + ".gate_signal", frame=f)
    add("t_cumber050301.png", 640, 160, "-", o + ".rails_straight")
    add("t_cumber050302.png", 260, 120, "-", o + ".train", kind=1)
    add("t_cumber050401.png", 640, 770, "-", o + ".rails_circle")
    add("t_cumber050402.png", 130, 70, "-", o + ".train", kind=2)
    for f in (1, 2):
        add("t_cumber0601%02d.png" % f, 160, 160, "-", o + ".mystery", frame=f)
    add("t_cumber0602.png", 560, 200, "-", o + ".warning")
    add("t_cumber060301.png", 120, 120, "-", o + ".falling_star", kind=1)
    add("t_cumber060302.png", 120, 120, "-", o + ".falling_star", kind=2)
    for side, base in ((0, "0604"), (1, "0605")):
        for f in (1, 2, 3):
            add("t_cumber%s%02d.png" % (base, f), 140, 180, "-", o + ".speaker", right=side,
                frame=f)
    add("t_cumber060601.png", 120, 160, "-", o + ".wave", big=0)
    add("t_cumber060602.png", 200, 300, "-", o + ".wave", big=1)
    add("t_cumber060701.png", 110, 220, "-", o + ".bow", drawn=0)
    add("t_cumber060702.png", 110, 220, "-", o + ".bow", drawn=1)
    add("t_cumber060703.png", 180, 40, "-", o + ".arrow")
    add("t_cumber0701.png", 675, 920, "-", o + ".cat_arm")
    add("t_cumber0702.png", 150, 150, "-", o + ".cat_paw")
    add("t_cumber0703.png", 260, 150, "-", o + ".cloud")
    add("t_cumber0704.png", 300, 60, "-", o + ".flying_pick")


def table_text():
    lines = ["# name\twidth\theight\tsheet\trecipe\targs (generated by catalog.py)"]
    entries = rows()
    names = [e[0] for e in entries]
    assert len(names) == len(set(names)), "duplicate names"
    sheets = []
    for name, w, h, sheet, recipe, args in entries:
        if sheet != "-" and sheet not in sheets:
            sheets.append(sheet)
        arg_text = ",".join("%s=%s" % (k, v) for k, v in args.items()) or "-"
        lines.append("\t".join([name, str(w), str(h), sheet, recipe, arg_text]))
    for sheet in sheets:
        lines.append("\t".join([sheet, "0", "0", "-", "sheet", "-"]))
    return "\n".join(lines) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "names.tsv")
    text = table_text()
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print("names.tsv is out of date: run catalog.py", file=sys.stderr)
                return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
