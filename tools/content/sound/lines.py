"""What the members say in the voice files that no speech table holds, and stand-in lines.

Title calls, start introductions and reward voices have no text in the game's tables, so their
words are written here; {name} is the member's name from the "Stage" list of db_item.plist.
The stand-ins are used only while db_words.plist or db_item.plist is missing or short.
"""

TITLE_EVERYONE = "みんなで、みみかきタイム！"
TITLE_CALLS = (
    "{name}の、みみかきタイム！",
    "ねえ、{name}のおみみ、きれいにして？",
)

START_INTROS = (
    "はじめまして、{name}だよ。やさしくしてね？",
    "{name}のラブラブエリアへ、ようこそ！",
)

REWARDS = (
    "ぜんぶあつめてくれたの？ありがとう、だいすき！",
    "ラブラブのぶんまで、ほんとうにうれしいな！",
)
REWARDS_EVERYONE = (
    "みんなのおみみ、ぴかぴかだね！ありがとう！",
    "みんなのラブラブ、ぜんぶありがとう！",
)

FALLBACK_NAMES = ("もも", "すず", "こはる", "なな", "ゆら", "ひな", "るる")

_FALLBACK = {
    "standby": ("よろしくね。", "そっとはじめてね？", "どきどきするなあ。"),
    "normal": ("もうちょっとみぎかな？", "そこそこ、いいかんじ。", "くすぐったいよ。"),
    "bottom": ("ふかいふかい！", "そこはだめえ！", "おくまでいきすぎ！"),
    "fail": ("あれれ、おちちゃった。", "ざんねん、もういっかい！", "つぎはがんばろうね。"),
    "happy": ("はあ、きもちいい…", "そこ、さいこう！", "とろけちゃいそう。"),
    "pain": ("いたたた…", "ちょっとやすませて。", "おみみがひりひりする。"),
    "cry": ("いたーい！", "うわあああん！", "ひゃあああ！"),
}


def fallback_line(kind, index):
    """A stand-in line of a mood list."""
    return _FALLBACK[kind][index % len(_FALLBACK[kind])]


def fallback_passing(area):
    """A stand-in for what a member says when passing by another member's ear."""
    return "あ、みみかきしてるの？" if area == 1 else "わあ、ラブラブだね！"
