#!/usr/bin/env python3
"""Merges the game's vocabulary, asset and code fragments into the names game
code is written with, the tables of the link record, and one merged manifest
that the container writer reads.

Fragments (one item per line, '#' starts a comment, fields split by blanks;
yes/no for flags, a key given twice for one asset must agree):

  *.vocab   instance NAME [SLOT]      a user variable of every instance
            global NAME [SLOT]        a user variable of the global instance
            builtin NAME              a built-in variable
            function NAME             a built-in function
  *.assets  KIND NAME INDEX|- [key=value ...]   ("-": the lowest free index)
            kinds: object sprite sound room background font shader timeline path
            and, for what belongs to an asset, the lines audiogroup roombg
            roomview tile place tilelayer below. A name is listed once,
            whatever its kind.
  *.code    script NAME [INDEX] [built]   INDEX pins the script's slot
            event OBJECT EVENT NUMBER [built]   EVENT: Create Destroy Alarm Step
                                                Collision Keyboard Mouse Other Draw
                                                KeyPress KeyRelease Trigger
            moment TIMELINE NUMBER TIME [built] moment NUMBER of the time line, run
                                                at step TIME
            room ROOM ID [built]                the room's creation code, code id ID
            instance ROOM ID [built]            a placed instance's creation code
            "built" marks a function that exists in the game's sources; the
            others stay empty entries of the code table. A bare
            "script NAME" declares a script this fragment calls; any number
            of fragments may declare one, and the line of its owner (built or
            pinned) stands for them all. The objects, time
            lines and rooms named must be assets of the manifest.

Asset keys, one example line each (every key may be left out; the default
follows the example):

  object oPlayer - parent=oCharacter depth=-10 persistent=yes visible=yes solid=no sprite=sPlayer mask=sPlayerMask
      parent, sprite, mask: an object / sprite of the manifest or "none"
      (defaults: none, depth 0, persistent no, visible yes, solid no)
  sprite sPlayer - size=32x48 origin=16,47 bbox=4,2,27,47 frames=8 speed=15 mask=precise separate=yes
      size 16x16, origin 0,0, bbox the whole image (left,top,right,bottom),
      frames 1 (at most 65535; placeholder frames, each a different colour),
      speed: frames a second, the playback speed only the newer container
      format has (refused in the game's own), mask precise|rect|ellipse|
      diamond (precise: a mask filling the box; rect: box tests only;
      ellipse, diamond: that shape inscribed in the box), separate no (yes:
      one mask per frame)
  sprite sSlope1 - size=16x17 polygon=0,17;16,1;16,17
      polygon: a precise mask of the pixels whose centres lie inside the
      convex polygon with these corners (x,y in image pixels, at least
      three, either winding), within the box (default: none)
  background tlRock1 - size=256x128 tile=16x16 border=2,2 count=128 columns=16 frames=4 frametime=100000
      size 16x16 (the placeholder picture, one colour); a tile set when
      tile= is given (newer container format only): tile width x height,
      border (separation round each tile) x,y 0,0, count tiles (default all
      that fit) in columns columns (default as many as fit), frames per
      tile 1, frametime microseconds per frame 0; tile N, in its own
      colour, shows tile (N + F) % count at frame F
  sound musArea1 - kind=stream file=musArea1.ogg group=audiogroup_music volume=0.8 pitch=1
      kind stream (the file beside the game, default NAME.ogg, opened when
      it plays) or plain (a short silent placeholder in the container;
      group 0 only, since other groups' data lies in their own files),
      group an audiogroup line's name (default audiogroup_default, group 0),
      volume 1, pitch 1 (written; the runner starts every sound at pitch 1)
  font fntMenu - face=DejaVuSans size=12 bold=no italic=no first=32 last=127
      face: a font file of /usr/share/fonts/truetype/dejavu/ without .ttf
      (its -Bold, -Oblique, -BoldOblique file when there is one), whose
      glyphs are drawn at build time (default DejaVuSans), size 12 points,
      characters first … last
  path pthSwoop - points=0,0,100;64,0,50;64,64,100 smooth=yes closed=no precision=4
      points x,y,speed (speed in percent) separated by ';', smooth no,
      closed no, precision 4
  timeline tesk_crystalTimeline 0
      no keys: its moments are the moment code lines
  room rm_a0h01 21 size=1280x480 speed=60 persistent=no colour=0,0,0 showcolour=yes views=yes
      size the window's, speed 60, colour 192,192,192 (red,green,blue)
      drawn when showcolour (yes), views yes: the room's views are used
  shader shGlow 0 source=shGlow
      source: the GLSL pair shGlow.vsh (vertex) and shGlow.fsh (fragment)
      in the shaders folder beside the fragment's own folder
      (game/data/shaders/), which the manifest names by its full path
      without the endings (default: none, a shader without texts that
      never compiles)

Lines that belong to an asset (in *.assets):

  audiogroup audiogroup_music 1
      an audio group and its number (0 is audiogroup_default)
  roombg rm_a0h01 1 bgCloud1 visible=yes foreground=no at=0,0 tile=xy speed=-2,0 stretch=no
      background slot 0 … 7 of the room: the background shown, its
      position, tiling x|y|xy|no (default xy), speed in pixels per step
      (horizontal,vertical) (defaults: visible yes, foreground no, 0,0,
      xy, 0,0, stretch no)
  roomview rm_a0h01 0 visible=yes view=0,0,320,240 port=0,0,640,480 border=64,48 speed=-1,-1 follow=oCharacter
      view slot 0 … 7: the room area x,y,width,height, the port on the
      window, the borders kept round the followed object, the speed of the
      view (-1: at once), follow an object or none (defaults: visible no,
      view and port 0,0 at the window's size, border 32,32, speed -1,-1,
      follow none)
  tile rm_a0h01 10000001 tlRock1 at=32,48 src=0,0,16,16 depth=1000000
      a tile with id ID: the background it is cut from, its place, the
      source rectangle left,top,width,height inside the background (default
      the whole background), its depth (default 1000000; tiles at one depth
      are one tile layer); at 0,0 by default
  place rm_a0h01 100001 oCharacter at=64,400 code=3700
      an instance with id ID placed in the room (at 0,0 by default), and
      the code id of its creation code (an instance code line) or none
  tilelayer rm_a0h01 1 tlRock1 name=tiles_1 depth=1000 at=0,0 speed=0,0 visible=yes size=4x2 cells=1,2,3,0,5,6,7,8
      a tile layer with id ID, named (default tiles_ID) as layer_get_id
      and layer_tilemap_get_id find it, drawing cells of the tile set
      (COLUMNSxROWS, default 1x1, row by row, each a tile number, 0 none);
      animated tile sets animate here. Defaults: depth 0, at 0,0, speed
      0,0, visible yes. Tile layers need the newer container format

Usage: gen_link.py OUTPUT_DIR FRAGMENT...
Writes OUTPUT_DIR/link/Vocabulary_Names.h, OUTPUT_DIR/link/Link_Tables.cpp and
OUTPUT_DIR/link.manifest, each only when its text changed. The manifest, which
tools/container reads, holds one item per line:

  variables GLOBALS INSTANCES          the slot counts
  global NAME SLOT / instance NAME SLOT
  KIND NAME INDEX [key=value ...]      the assets, keys in name order
  audiogroup NAME INDEX
  roombg ROOM SLOT BACKGROUND [key=value ...] / roomview ROOM SLOT [key=value ...]
  tile ROOM ID BACKGROUND [key=value ...] / place ROOM ID OBJECT [key=value ...]
  tilelayer ROOM ID TILESET [key=value ...]
  script NAME INDEX CODE_ID
  code_count N / code CODE_ID FUNCTION the code table
  event OBJECT EVENT NUMBER CODE_ID    what each piece of code belongs to
  moment TIMELINE NUMBER TIME CODE_ID
  room_code ROOM CODE_ID
"""
import os
import re
import sys

INSTANCE_SLOTS = 2120  # the slot counts of the link record
GLOBAL_SLOTS = 357
CODE_COUNT = 9566  # GAME_LINK_CODE_COUNT of game/link/Game_Link_Tables.h
ROOM_CODE_FIRST = 3691

ASSET_KINDS = {
    # kind: (namespace, runtime kind)
    "object": ("obj", "rt::ASSET_OBJECT"),
    "sprite": ("spr", "rt::ASSET_SPRITE"),
    "sound": ("snd", "rt::ASSET_SOUND"),
    "room": ("rm", "rt::ASSET_ROOM"),
    "background": ("bg", "rt::ASSET_BACKGROUND"),
    "font": ("fnt", "rt::ASSET_FONT"),
    "shader": ("sh", "rt::ASSET_SHADER"),
    "timeline": ("tl", "rt::ASSET_TIMELINE"),
    "path": ("pth", "rt::ASSET_PATH"),
}

INTEGER = re.compile(r"^-?[0-9]+$")
REAL = r"-?[0-9]+(\.[0-9]+)?"


def integers(count, low=None, separator=","):
    """count integers split by `separator`, none below `low`."""
    def check(value):
        parts = value.split(separator)
        if len(parts) != count or not all(INTEGER.match(p) for p in parts):
            return False
        return low is None or all(int(p) >= low for p in parts)
    return check


def one_of(*words):
    return lambda value: value in words


def matches(pattern):
    compiled = re.compile(f"^(?:{pattern})$")
    return lambda value: bool(compiled.match(value))


def box(value):
    return integers(4)(value) and (lambda l, t, r, b: l <= r and t <= b)(*map(int, value.split(",")))


def rect(value):
    return integers(4)(value) and all(int(p) >= 0 for p in value.split(",")[2:])


def colour(value):
    return integers(3, 0)(value) and all(int(p) <= 255 for p in value.split(","))


FLAG = one_of("yes", "no")
NUMBER = integers(1)
COUNT = integers(1, 0)
SIZE = integers(2, 1, "x")
PAIR = integers(2)
FILE = matches(r"[A-Za-z0-9_.\-]+")
FACTOR = matches(REAL)
POINTS = matches(rf"{REAL},{REAL},{REAL}(;{REAL},{REAL},{REAL})*")
CORNERS = matches(rf"{REAL},{REAL}(;{REAL},{REAL}){{2,}}")


def refers(kind):
    """The name of an asset of `kind` (checked once all are known), or none."""
    check = lambda value: value == "none" or bool(NAME.match(value))
    check.kind = kind
    return check


# The keys of each kind of asset and of each line that belongs to an asset,
# with the check of their values (the docstring says what they mean).
ASSET_KEYS = {
    "object": {"parent": refers("object"), "depth": NUMBER, "persistent": FLAG, "visible": FLAG, "solid": FLAG,
               "sprite": refers("sprite"), "mask": refers("sprite")},
    "sprite": {"size": SIZE, "origin": PAIR, "bbox": box, "frames": lambda v: COUNT(v) and 1 <= int(v) <= 65535,
               "speed": FACTOR, "mask": one_of("precise", "rect", "ellipse", "diamond"), "separate": FLAG,
               "polygon": CORNERS},
    "sound": {"kind": one_of("plain", "stream"), "file": FILE, "group": refers("audiogroup"), "volume": FACTOR,
              "pitch": FACTOR},
    "room": {"size": SIZE, "speed": lambda v: COUNT(v) and int(v) >= 1, "persistent": FLAG, "colour": colour,
             "showcolour": FLAG, "views": FLAG},
    "background": {"size": SIZE, "tile": SIZE, "border": integers(2, 0), "count": COUNT, "columns": COUNT,
                   "frames": lambda v: COUNT(v) and int(v) >= 1, "frametime": COUNT},
    "font": {"face": FILE, "size": lambda v: COUNT(v) and int(v) >= 1, "bold": FLAG, "italic": FLAG,
             "first": COUNT, "last": COUNT},
    "shader": {"source": FILE},
    "timeline": {},
    "path": {"points": POINTS, "smooth": FLAG, "closed": FLAG, "precision": COUNT},
}

# Lines that belong to an asset: kind -> (fields after the kind, what each
# names or None for a number, keys).
PART_LINES = {
    "roombg": (("room", None, "background"),
               {"visible": FLAG, "foreground": FLAG, "at": PAIR, "tile": one_of("x", "y", "xy", "no"),
                "speed": PAIR, "stretch": FLAG}),
    "roomview": (("room", None),
                 {"visible": FLAG, "view": rect, "port": rect, "border": integers(2, 0), "speed": PAIR,
                  "follow": refers("object")}),
    "tile": (("room", None, "background"), {"at": PAIR, "src": rect, "depth": NUMBER}),
    "place": (("room", None, "object"), {"at": PAIR, "code": lambda v: v == "none" or COUNT(v)}),
    "tilelayer": (("room", None, "background"),
                  {"name": matches(r"[A-Za-z_][A-Za-z0-9_]*"), "depth": NUMBER, "at": PAIR, "speed": PAIR,
                   "visible": FLAG, "size": SIZE,
                   "cells": matches(r"[0-9]+(,[0-9]+)*")}),
}
ROOM_SLOTS = 8

# Built-ins game/runtime writes by hand on the runner's direct entries.
RESERVED_BUILTINS = set(
    "abs sign cos degtorad point_direction lengthdir_x lengthdir_y min max random random_range "
    "irandom irandom_range choose ord".split())

CPP_KEYWORDS = set(
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t "
    "char32_t class compl concept const consteval constexpr constinit const_cast continue co_await "
    "co_return co_yield decltype default delete do double dynamic_cast else enum explicit export "
    "extern false float for friend goto if inline int long mutable namespace new noexcept not "
    "not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires "
    "return short signed sizeof static static_assert static_cast struct switch template this "
    "thread_local throw true try typedef typeid typename union unsigned using virtual void "
    "volatile wchar_t while xor xor_eq NULL EOF assert errno stdin stdout stderr "
    "INFINITY NAN TRUE FALSE".split())

NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")

# The object events by name, in the order of their type numbers.
EVENT_NAMES = ("Create Destroy Alarm Step Collision Keyboard Mouse Other Draw KeyPress KeyRelease "
               "Trigger").split()


class FragmentError(Exception):
    pass


def cpp_name(name):
    return name + "_" if name in CPP_KEYWORDS else name


def number(text, where):
    if not INTEGER.match(text):
        raise FragmentError(f"{where}: \"{text}\" is not a number")
    return int(text, 10)


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        for n, text in enumerate(f, 1):
            fields = text.split()
            if fields and not fields[0].startswith("#"):
                yield f"{path}:{n}", fields


def need_name(name, where):
    if not NAME.match(name):
        raise FragmentError(f"{where}: \"{name}\" is not a name")


class Numbered:
    """Names with optional pinned numbers; unpinned names take the lowest free
    numbers in name order, so the result depends on no fragment order."""

    def __init__(self, what, limit=None):
        self.what = what
        self.limit = limit
        self.pins = {}
        self.names = set()
        self.where = {}

    def add(self, name, pin, where):
        self.names.add(name)
        self.where.setdefault(name, where)
        if pin is None:
            return
        if self.limit is not None and not 0 <= pin < self.limit:
            raise FragmentError(f"{where}: {self.what} {name}: {pin} lies outside 0 … {self.limit - 1}")
        if pin < 0:
            raise FragmentError(f"{where}: {self.what} {name}: {pin} is negative")
        if self.pins.get(name, pin) != pin:
            raise FragmentError(f"{where}: {self.what} {name} is pinned to {self.pins[name]} elsewhere")
        self.pins[name] = pin

    def assign(self):
        taken = {}
        for name, pin in self.pins.items():
            if pin in taken:
                raise FragmentError(f"{self.where[name]}: {self.what} {name} and {taken[pin]} share {pin}")
            taken[pin] = name
        numbers = dict(self.pins)
        free = 0
        for name in sorted(self.names - set(self.pins)):
            while free in taken:
                free += 1
            if self.limit is not None and free >= self.limit:
                raise FragmentError(f"more than {self.limit} {self.what} names")
            numbers[name] = free
            taken[free] = name
        return numbers


def properties(items, keys, what, where):
    props = {}
    for item in items:
        key, equals, value = item.partition("=")
        if not equals or key not in keys:
            raise FragmentError(f"{where}: {what}: unknown property \"{item}\"; keys: {' '.join(sorted(keys))}")
        if key in props:
            raise FragmentError(f"{where}: {what}: {key} is given twice")
        if not keys[key](value):
            raise FragmentError(f"{where}: {what}: {key}={value} cannot be read")
        props[key] = value
    return props


def shader_sources(fragment, base, what, where):
    """The full path, without the endings, of a shader's GLSL pair in the
    shaders folder beside the fragment's folder; both files must exist."""
    folder = os.path.join(os.path.dirname(os.path.abspath(fragment)), os.pardir, "shaders")
    full = os.path.normpath(os.path.join(folder, base))
    if any(c.isspace() for c in full):
        raise FragmentError(f"{where}: {what}: the manifest cannot name {full}: it holds a blank")
    for ending in (".vsh", ".fsh"):
        if not os.path.isfile(full + ending):
            raise FragmentError(f"{where}: {what}: source={base}: {full + ending} does not exist")
    return full


class Link:
    def __init__(self):
        self.instance = Numbered("instance variable", INSTANCE_SLOTS)
        self.globals = Numbered("global variable", GLOBAL_SLOTS)
        self.builtins = set()
        self.functions = set()
        self.assets = {kind: Numbered(kind) for kind in ASSET_KINDS}
        self.properties = {kind: {} for kind in ASSET_KINDS}
        self.audio_groups = Numbered("audiogroup")
        self.names = {}
        self.parts, self.part_where = [], {}
        self.script_slots = Numbered("script")
        self.script_declarations = set()  # where the bare "script NAME" lines stand
        self.scripts, self.events, self.moments, self.rooms = [], [], [], []

    def read_vocab(self, path):
        for where, f in lines_of(path):
            kind = f[0]
            if kind in ("instance", "global") and len(f) in (2, 3):
                need_name(f[1], where)
                pin = number(f[2], where) if len(f) == 3 else None
                (self.instance if kind == "instance" else self.globals).add(f[1], pin, where)
            elif kind in ("builtin", "function") and len(f) == 2:
                need_name(f[1], where)
                if kind == "function" and f[1] in RESERVED_BUILTINS:
                    raise FragmentError(f"{where}: {f[1]} is written by hand in game/runtime")
                (self.builtins if kind == "builtin" else self.functions).add(f[1])
            else:
                raise FragmentError(f"{where}: not a vocabulary line: {' '.join(f)}")

    def read_assets(self, path):
        for where, f in lines_of(path):
            if f[0] == "audiogroup" and len(f) == 3:
                need_name(f[1], where)
                self.claim_name(f[1], "audiogroup", where)
                self.audio_groups.add(f[1], None if f[2] == "-" else number(f[2], where), where)
            elif f[0] in PART_LINES:
                self.read_part(f, where)
            elif f[0] in ASSET_KINDS and len(f) >= 3:
                kind, name = f[0], f[1]
                need_name(name, where)
                self.claim_name(name, kind, where)
                self.assets[kind].add(name, None if f[2] == "-" else number(f[2], where), where)
                props = properties(f[3:], ASSET_KEYS[kind], f"{kind} {name}", where)
                if "source" in props:
                    props["source"] = shader_sources(path, props["source"], f"{kind} {name}", where)
                self.properties[kind][name] = props
            else:
                raise FragmentError(f"{where}: not an asset line: {' '.join(f)}")

    def claim_name(self, name, kind, where):
        """A name is listed once, whatever its kind: the runner finds assets
        by name alone."""
        if name in self.names:
            raise FragmentError(f"{where}: {kind} {name}: the name is listed at {self.names[name]} already")
        self.names[name] = where

    def read_part(self, f, where):
        fields, keys = PART_LINES[f[0]]
        if len(f) < 1 + len(fields):
            raise FragmentError(f"{where}: {f[0]} takes {' '.join((x or 'number').upper() for x in fields)} [key=value ...]")
        values = f[1:1 + len(fields)]
        for field, value in zip(fields, values):
            if field:
                need_name(value, where)
        room, number_ = values[0], number(values[1], where)
        what = f"{f[0]} {room} {number_}"
        if f[0] in ("roombg", "roomview"):
            if not 0 <= number_ < ROOM_SLOTS:
                raise FragmentError(f"{where}: {what}: slot {number_} lies outside 0 … {ROOM_SLOTS - 1}")
            key = (f[0], room, number_)
        else:
            if number_ < 0:
                raise FragmentError(f"{where}: {what}: id {number_} is negative")
            key = (f[0], number_)  # tile and instance ids are the game's, not the room's
        if key in self.part_where:
            raise FragmentError(f"{where}: {what} is listed at {self.part_where[key]} already")
        self.part_where[key] = where
        props = properties(f[1 + len(fields):], keys, what, where)
        self.parts.append((f[0], values[0], number_, values[2] if len(values) > 2 else None, props, where))

    def read_code(self, path):
        for where, f in lines_of(path):
            built = f[-1] == "built"
            g = f[:-1] if built else f
            if not g:
                raise FragmentError(f"{where}: not a code line: {' '.join(f)}")
            kind = g[0]
            if kind == "script" and len(g) in (2, 3):
                need_name(g[1], where)
                self.script_slots.add(g[1], number(g[2], where) if len(g) == 3 else None, where)
                if not built and len(g) == 2:
                    self.script_declarations.add(where)
                self.scripts.append((f"qvl_Script_{g[1]}", built, where, ("script", g[1])))
            elif kind == "event" and len(g) == 4:
                need_name(g[1], where)
                if g[2] not in EVENT_NAMES:
                    raise FragmentError(f"{where}: \"{g[2]}\" is no event; events: {' '.join(EVENT_NAMES)}")
                if number(g[3], where) < 0:
                    raise FragmentError(f"{where}: event number {g[3]} is negative")
                self.events.append((f"qvl_Object_{g[1]}_{g[2]}_{int(g[3])}", built, where,
                                    ("event", g[1], g[2], int(g[3]))))
            elif kind == "moment" and len(g) == 4:
                need_name(g[1], where)
                if number(g[2], where) < 0 or number(g[3], where) < 0:
                    raise FragmentError(f"{where}: a moment's number and time are not negative")
                self.moments.append((f"Timeline_{g[1]}_{int(g[2])}", built, where,
                                     ("moment", g[1], int(g[2]), int(g[3]))))
            elif kind in ("room", "instance") and len(g) == 3:
                need_name(g[1], where)
                code_id = number(g[2], where)
                if not ROOM_CODE_FIRST <= code_id < CODE_COUNT:
                    raise FragmentError(f"{where}: room code id {code_id} lies outside {ROOM_CODE_FIRST} … {CODE_COUNT - 1}")
                name = f"qvl_Room_{g[1]}_Create" if kind == "room" else f"qvl_RoomCC_{g[1]}_{code_id}_Create"
                self.rooms.append((code_id, name, built, where, (kind, g[1])))
            else:
                raise FragmentError(f"{where}: not a code line: {' '.join(f)}")

    def check_references(self, indices):
        """Every name a key or a line gives must be an asset of its kind, or
        the container could not be built."""
        def check(value, kind, what, where):
            if value not in (None, "none") and value not in indices[kind]:
                raise FragmentError(f"{where}: {what} {value} is no {kind} of the manifest")
        for kind, names in self.properties.items():
            for name, props in names.items():
                for key, value in props.items():
                    target = getattr(ASSET_KEYS[kind][key], "kind", None)
                    if target:
                        check(value, target, f"{kind} {name}: {key}", self.assets[kind].where[name])
        for kind, room, number_, named, props, where in self.parts:
            fields, keys = PART_LINES[kind]
            what = f"{kind} {room} {number_}:"
            check(room, "room", what, where)
            if named:
                check(named, fields[2], what, where)
            for key, value in props.items():
                if getattr(keys[key], "kind", None):
                    check(value, keys[key].kind, f"{what} {key}", where)

    def check_code_owners(self, indices):
        """The objects, time lines and rooms that code belongs to must be
        assets, or the container could not attach the code to them."""
        for _, _, where, owner in self.events + self.moments:
            kind = "object" if owner[0] == "event" else "timeline"
            if owner[1] not in indices[kind]:
                raise FragmentError(f"{where}: {owner[1]} is no {kind} of the manifest")
        for _, _, _, where, owner in self.rooms:
            if owner[1] not in indices["room"]:
                raise FragmentError(f"{where}: {owner[1]} is no room of the manifest")
        times = {}
        for name, _, where, owner in self.moments:
            key = (owner[1], owner[3])
            if key in times:
                raise FragmentError(f"{where}: {name} and {times[key]} share time {owner[3]}")
            times[key] = name
        rooms = {}
        for _, name, _, where, owner in self.rooms:
            if owner[0] == "room":
                if owner[1] in rooms:
                    raise FragmentError(f"{where}: room {owner[1]} has creation code {rooms[owner[1]]} already")
                rooms[owner[1]] = name

    def declared_scripts(self):
        """The script lines, each bare declaration folded into its owner's
        line, or into the first declaration when no fragment owns it."""
        owned = {line[0] for line in self.scripts if line[2] not in self.script_declarations}
        kept, declared, declared_in = [], set(), set()
        for line in self.scripts:
            name, _, where, _ = line
            if where in self.script_declarations:
                fragment = where.rsplit(":", 1)[0]
                if (fragment, name) in declared_in:
                    raise FragmentError(f"{where}: {name} is listed twice")
                declared_in.add((fragment, name))
                if name in owned or name in declared:
                    continue
            declared.add(name)
            kept.append(line)
        return kept

    def code_table(self):
        table = [None] * CODE_COUNT
        seen = {}
        next_id = 0
        for name, built, where, owner in self.declared_scripts() + self.events + self.moments:
            if name in seen:
                raise FragmentError(f"{where}: {name} is listed twice")
            if next_id >= ROOM_CODE_FIRST:
                raise FragmentError(f"{where}: more code than fits before the room code")
            seen[name] = next_id
            table[next_id] = (name, built, owner)
            next_id += 1
        for code_id, name, built, where, owner in self.rooms:
            if table[code_id] is not None:
                raise FragmentError(f"{where}: code id {code_id} is taken by {table[code_id][0]}")
            table[code_id] = (name, built, owner)
        return table


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


def header_text(link, slots, globals_, indices, table):
    out = ["// Generated by tools/gen/gen_link.py from the fragments under game/data: do not edit.",
           "#pragma once", "", '#include "runtime/Vocabulary.h"', ""]
    for name in sorted(slots):
        out.append(f"namespace iv {{ inline constexpr rt::IVar {cpp_name(name)}{{{slots[name]}}}; }}")
    for name in sorted(globals_):
        out.append(f"namespace gv {{ inline constexpr rt::GVar {cpp_name(name)}{{{globals_[name]}}}; }}")
    for name in sorted(link.builtins):
        out.append(f"namespace bv {{ extern rt::BVar {cpp_name(name)}; }}")
    for name in sorted(link.functions):
        out.append(f"namespace bi {{ extern rt::Builtin {cpp_name(name)}; }}")
    for kind, (space, _) in ASSET_KINDS.items():
        for name in sorted(indices[kind]):
            out.append(f"namespace {space} {{ extern rt::Asset {cpp_name(name)}; }}")
    for code_id, entry in enumerate(table):
        if entry and entry[0].startswith("qvl_Script_"):
            script = entry[0][len("qvl_Script_"):]
            out.append(f'namespace scr {{ inline constexpr rt::Script {cpp_name(script)}{{"{script}", {code_id}}}; }}')
    return "\n".join(out) + "\n"


def tables_text(link, slots, globals_, indices, table):
    out = ["// Generated by tools/gen/gen_link.py from the fragments under game/data: do not edit.",
           '#include "link/Game_Link_Tables.h"', '#include "link/Vocabulary_Names.h"', "",
           "class CInstance;", "struct DynValue;", ""]
    for name, built, _ in filter(None, table):
        if not built:
            continue
        if name.startswith("qvl_Script_"):
            out.append(f"DynValue* {name}(CInstance*, CInstance*, DynValue*, int, DynValue**);")
        else:
            out.append(f"void {name}(CInstance*, CInstance*);")
    out.append("")
    for name in sorted(link.builtins):
        out.append(f'rt::BVar bv::{cpp_name(name)}{{{{"{name}", -1}}}};')
    for name in sorted(link.functions):
        out.append(f'rt::Builtin bi::{cpp_name(name)}{{{{"{name}", -1}}}};')
    for kind, (space, runtime_kind) in ASSET_KINDS.items():
        for name, index in sorted(indices[kind].items()):
            out.append(f'rt::Asset {space}::{cpp_name(name)}{{{{"{name}", {runtime_kind}, {index}}}}};')
    # User variables are named to the loader too, so a container that lacks
    # one fails to load instead of running with a slot nobody reads.
    user = sorted(set(slots) | set(globals_))
    if user:
        out += ["", "namespace {", "", "CompiledVariableRef g_userVariables[] = {"]
        out += [f'    {{"{name}", -1}},' for name in user]
        out += ["};", "", "}  // namespace"]
    out += ["", "CompiledVariableRef* g_LinkVariableRefs[] = {"]
    for name in sorted(link.builtins):
        out.append(f"    &bv::{cpp_name(name)},")
    for i in range(len(user)):
        out.append(f"    &g_userVariables[{i}],")
    out += ["    nullptr,", "};", "", "CompiledFunctionRef* g_LinkFunctionRefs[] = {"]
    for name in sorted(link.functions):
        out.append(f"    &bi::{cpp_name(name)},")
    out += ["    nullptr,", "};", "", "CompiledAssetRef* g_LinkAssetRefs[] = {"]
    for kind, (space, _) in ASSET_KINDS.items():
        for name in sorted(indices[kind]):
            out.append(f"    &{space}::{cpp_name(name)},")
    out += ["    nullptr,", "};", "", f"CompiledCodeEntry g_LinkCodeTable[{CODE_COUNT}] = {{"]
    for entry in table:
        if entry is None:
            out.append('    {"", nullptr},')
        elif entry[1]:
            out.append(f'    {{"{entry[0]}", reinterpret_cast<void*>(&{entry[0]})}},')
        else:
            out.append(f'    {{"{entry[0]}", nullptr}},')
    out += ["};", ""]
    return "\n".join(out)


def manifest_text(link, slots, globals_, indices, table, scripts):
    out = ["# Generated by tools/gen/gen_link.py from the fragments under game/data: do not edit.",
           f"variables {GLOBAL_SLOTS} {INSTANCE_SLOTS}"]
    for name, slot in sorted(globals_.items(), key=lambda item: item[1]):
        out.append(f"global {name} {slot}")
    for name, slot in sorted(slots.items(), key=lambda item: item[1]):
        out.append(f"instance {name} {slot}")
    for kind in ASSET_KINDS:
        for name, index in sorted(indices[kind].items(), key=lambda item: item[1]):
            props = link.properties[kind].get(name, {})
            out.append(" ".join([kind, name, str(index)] + [f"{k}={v}" for k, v in sorted(props.items())]))
    for name, index in sorted(indices["audiogroup"].items(), key=lambda item: item[1]):
        out.append(f"audiogroup {name} {index}")
    for kind, room, number_, named, props, _ in sorted(link.parts, key=lambda p: (p[0], p[1], p[2])):
        fields = [kind, room, str(number_)] + ([named] if named else [])
        out.append(" ".join(fields + [f"{k}={v}" for k, v in sorted(props.items())]))
    code_ids = {entry[0]: code_id for code_id, entry in enumerate(table) if entry}
    for name, index in sorted(scripts.items(), key=lambda item: item[1]):
        out.append(f"script {name} {index} {code_ids['qvl_Script_' + name]}")
    out.append(f"code_count {CODE_COUNT}")
    for code_id, entry in enumerate(table):
        if entry:
            out.append(f"code {code_id} {entry[0]}")
    # What each piece of code belongs to, so the container attaches it.
    for code_id, entry in enumerate(table):
        owner = entry[2] if entry else None
        if owner and owner[0] == "event":
            out.append(f"event {owner[1]} {owner[2]} {owner[3]} {code_id}")
        elif owner and owner[0] == "moment":
            out.append(f"moment {owner[1]} {owner[2]} {owner[3]} {code_id}")
        elif owner and owner[0] == "room":
            out.append(f"room_code {owner[1]} {code_id}")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    link = Link()
    try:
        for path in sorted(argv[1:]):
            if path.endswith(".vocab"):
                link.read_vocab(path)
            elif path.endswith(".assets"):
                link.read_assets(path)
            elif path.endswith(".code"):
                link.read_code(path)
            else:
                raise FragmentError(f"{path}: not a .vocab, .assets or .code fragment")
        slots = link.instance.assign()
        globals_ = link.globals.assign()
        for name in sorted((set(slots) | set(globals_)) & link.builtins):
            raise FragmentError(f"{link.instance.where.get(name) or link.globals.where[name]}: "
                                f"{name} is a built-in variable, not a user variable")
        indices = {kind: numbered.assign() for kind, numbered in link.assets.items()}
        if "audiogroup_default" not in link.audio_groups.names:
            link.audio_groups.add("audiogroup_default", 0, "")
        indices["audiogroup"] = link.audio_groups.assign()
        if indices["audiogroup"]["audiogroup_default"] != 0:
            raise FragmentError(f"{link.audio_groups.where['audiogroup_default']}: audiogroup_default is group 0")
        link.check_references(indices)
        link.check_code_owners(indices)
        table = link.code_table()
        scripts = link.script_slots.assign()
    except (FragmentError, OSError) as error:
        print(f"gen_link: {error}", file=sys.stderr)
        return 1
    out = argv[0]
    write_if_changed(os.path.join(out, "link", "Vocabulary_Names.h"), header_text(link, slots, globals_, indices, table))
    write_if_changed(os.path.join(out, "link", "Link_Tables.cpp"), tables_text(link, slots, globals_, indices, table))
    write_if_changed(os.path.join(out, "link.manifest"), manifest_text(link, slots, globals_, indices, table, scripts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
