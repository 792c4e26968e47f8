#!/usr/bin/env python3
"""Reads the flat board back from a screenshot of the window (an XWD file from `xwd -root`) and checks it against
the position the game wrote to its board dump (KUVEK_BOARD_DUMP); reads the 3D board back at the screen points of
its cells that the dump gives while it is shown ("cell3d" lines).

  screen_board.py check SHOT.xwd DUMP          exit 0 when every cell shows the dump's owner
  screen_board.py check3d SHOT.xwd DUMP        the same on the 3D board
  screen_board.py hinted3d DUMP PLAYER SHOT.xwd...  exit 0 when the 3D board pulses a hint in the player's colour
  screen_board.py framed SHOT.xwd PLAYER       prints how many cells are framed in the player's colour
  screen_board.py targets SHOT.xwd DUMP PLAYER COL ROW   exit 0 when the targets carry their symbols
  screen_board.py where SHOT.xwd COL ROW       prints the screen point of a cell's middle
  screen_board.py board SHOT.xwd               exit 0 when a board is shown
  screen_board.py png SHOT.xwd OUT.png         the screenshot as PNG, for a look by hand
  screen_board.py lit SHOT.xwd X Y W H         prints how many pixels of the rectangle are not black
Only the standard library: the screenshot is a 24-bit TrueColor ZPixmap, as Xvfb gives it."""
import struct
import sys
import zlib

# The flat board's colours (24-bit RGB) as the window draws them.
SILVER, WHITE, BLACK, FACE = 0xC0C0C0, 0xFFFFFF, 0x000000, 0xF0F0F0
PLAYERS = {1: 0xDD4444, 2: 0x4444DD, 3: 0x22DD44, 4: 0xCCCC44}


class Shot:
    def __init__(self, path):
        data = open(path, 'rb').read()
        header_size, version, pixmap_format, depth, width, height = struct.unpack('>6I', data[:24])
        fields = struct.unpack('>25I', data[:100])
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        ncolors = fields[19]
        if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise SystemExit('%s: not a 24-bit TrueColor ZPixmap XWD' % path)
        self.width, self.height, self.line, self.step = width, height, bytes_per_line, bits_per_pixel // 8
        self.little = byte_order == 0
        self.pixels = data[header_size + 12 * ncolors:]

    def rgb(self, x, y):
        o = y * self.line + self.step * x
        b = self.pixels[o:o + self.step]
        return (b[2] << 16 | b[1] << 8 | b[0]) if self.little else (b[-3] << 16 | b[-2] << 8 | b[-1])

    def png(self, out):
        rows = b''.join(b'\0' + b''.join(self.rgb(x, y).to_bytes(3, 'big') for x in range(self.width))
                        for y in range(self.height))
        def chunk(kind, body):
            return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
        with open(out, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>2I5B', self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def read_dump(path):
    lines = open(path).read().split('\n')
    info = {}
    for line in lines[:4]:
        key, *values = line.split()
        info[key] = [int(v) for v in values]
    width, height = info['size']
    rows = lines[4:4 + height]
    return info, [[rows[r][c] for c in range(width)] for r in range(height)]


def board_origin(shot):
    """The top-left corner of the first plain cell in reading order and the cell size: a cell is white along its
    top and left edges, silver inside, black along its bottom and right edges; the board lies in the left half."""
    for y in range(shot.height - 8):
        for x in range(min(shot.width - 8, shot.width // 2)):
            if not (shot.rgb(x, y) == WHITE and shot.rgb(x + 1, y) == WHITE and shot.rgb(x, y + 1) == WHITE
                    and shot.rgb(x + 1, y + 1) == SILVER):
                continue
            right = x + 1
            while right < shot.width and shot.rgb(right, y + 1) == SILVER:
                right += 1
            size = right + 2 - x
            if (size >= 12 and y + size < shot.height and shot.rgb(right, y + 1) == BLACK
                    and shot.rgb(x + size // 2, y + size - 2) == BLACK and shot.rgb(x, y + size - 3) == WHITE):
                return x, y, size
    return None


def shown_owner(shot, x0, y0, s):
    """The owner a cell shows: the colour of the chip on both sides of its middle (clear of a symbol's digit)."""
    cy = y0 + s // 2 - 1
    seen = {shot.rgb(x0 + s // 2 - 1 - s // 4, cy), shot.rgb(x0 + s // 2 - 1 + s // 4, cy)}
    if len(seen) != 1:
        return '?'
    colour = seen.pop()
    if colour == SILVER:
        return '0'
    for player, rgb in PLAYERS.items():
        if colour == rgb:
            return str(player)
    return '?'


def locate(shot):
    """Cell (1, 1)'s top-left corner and the cell size, or None when no board is shown. The first plain cell found
    may lie right of or below the first one (the keyboard's frame, the last move's): step back over whatever is
    drawn there, up to the image's empty background. Holes in the first row or column are not told apart from it."""
    found = board_origin(shot)
    if found is None:
        return None
    x0, y0, s = found
    while x0 - s >= 0 and shot.rgb(x0 - s + s // 2, y0 + s // 2) != FACE:
        x0 -= s
    while y0 - s >= 0 and shot.rgb(x0 + s // 2, y0 - s + s // 2) != FACE:
        y0 -= s
    return x0, y0, s


def check(shot_path, dump_path):
    shot = Shot(shot_path)
    info, cells = read_dump(dump_path)
    place = locate(shot)
    if place is None:
        print('no board on the screen')
        return 1
    x0, y0, s = place
    wrong = []
    for r in range(len(cells)):
        for c in range(len(cells[0])):
            if cells[r][c] == '.':
                continue
            shown = shown_owner(shot, x0 + c * s, y0 + r * s, s)
            if shown != cells[r][c]:
                wrong.append('%d,%d shows %s, the engine has %s' % (c + 1, r + 1, shown, cells[r][c]))
    if wrong:
        print('; '.join(wrong))
        return 1
    print('board %dx%d at %d,%d (cell %d) matches the engine (state %d)' % (len(cells[0]), len(cells), x0, y0, s,
                                                                           info['state'][0]))
    return 0


def player_of_pixel(rgb):
    """The player whose chip colour a pixel of the 3D board has, lit, shaded or with a white highlight: a strong
    colour whose part above its grey is the player colour's (the channels' proportions); 0 for anything else (a
    cube of whatever material, a gap, a star, the pale pointer)."""
    r, g, b = rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF
    top, low = max(r, g, b), min(r, g, b)
    if top < 50 or top - low < 0.45 * top:
        return 0
    q = (r - low, g - low, b - low)
    size = sum(v * v for v in q) ** 0.5
    if size < 40:
        return 0
    for player, hue in HUES.items():
        if sum(a * h for a, h in zip(q, hue)) >= 0.98 * size:
            return player
    return 0


def hue(rgb):
    channels = (rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)
    q = [v - min(channels) for v in channels]
    size = sum(v * v for v in q) ** 0.5
    return tuple(v / size for v in q)


HUES = {player: hue(rgb) for player, rgb in PLAYERS.items()}


def cells3d(dump_path):
    """The dump's screen points of the 3D board's cells, {(col, row): (x, y)}, and the pitch between neighbours."""
    points = {}
    for line in open(dump_path).read().split('\n'):
        if line.startswith('cell3d '):
            c, r, x, y = map(int, line.split()[1:])
            points[(c, r)] = (x, y)
    steps = [abs(points[(c + 1, r)][0] - x) for (c, r), (x, _) in points.items() if (c + 1, r) in points]
    steps += [abs(points[(c, r + 1)][1] - y) for (c, r), (_, y) in points.items() if (c, r + 1) in points]
    return points, (min(steps) if steps else 40)


def shown_owner3d(shot, x0, y0, pitch):
    """The owner a 3D cell shows: the players' colours counted over a disc about the chip's middle, half a chip
    wide. A chip shows its colour over much of it (a quarter at least: a textured chip is speckled) and no other;
    an empty cube next to none, as comets, stars and the pointer cross little of it. Anything between is '?'."""
    radius = max(3, int(pitch * 0.25))
    counts, total = [0] * 5, 0
    for dy in range(-radius, radius + 1, 2):
        for dx in range(-radius, radius + 1, 2):
            x, y = x0 + dx, y0 + dy
            if dx * dx + dy * dy > radius * radius or not (0 <= x < shot.width and 0 <= y < shot.height):
                continue
            counts[player_of_pixel(shot.rgb(x, y))] += 1
            total += 1
    best = max(range(1, 5), key=lambda p: counts[p])
    coloured = sum(counts[1:])
    if counts[best] >= 0.15 * total and counts[best] >= 0.8 * coloured:
        return str(best)
    if coloured <= 0.05 * total:
        return '0'
    return '?'


def read3d(shot_path, dump_path):
    shot = Shot(shot_path)
    info, cells = read_dump(dump_path)
    points, pitch = cells3d(dump_path)
    shown = {place: shown_owner3d(shot, x, y, pitch) for place, (x, y) in points.items()}
    return info, cells, points, shown


def check3d(shot_path, dump_path):
    info, cells, points, shown = read3d(shot_path, dump_path)
    if not points:
        print('the dump has no 3D cells: the 3D board is not shown, or not still')
        return 1
    wrong = []
    for r in range(len(cells)):
        for c in range(len(cells[0])):
            place = (c + 1, r + 1)
            if cells[r][c] == '.':
                if place in points:
                    wrong.append('%d,%d is a hole with a cube' % place)
            elif place not in points:
                wrong.append('%d,%d has no cube' % place)
            elif shown[place] != cells[r][c]:
                wrong.append('%d,%d at %d,%d shows %s, the engine has %s' % (place + points[place] + (shown[place],
                                                                                                       cells[r][c])))
    if wrong:
        print('; '.join(wrong))
        return 1
    print('3D board %dx%d matches the engine (state %d)' % (len(cells[0]), len(cells), info['state'][0]))
    return 0


def hinted3d(dump_path, player, shot_paths):
    """The hint on the 3D board pulses the cubes of its two cells in the player's colour (on a plain material; a
    textured one shows it along the edges only, which this does not read). Over screenshots taken at several moments
    of the pulse, the cells whose top about the chip (its corners, clear of the chip and the border) swings in that
    colour far more than the others' are the hinted ones; the median of the corners' pixels leaves a comet out.
    Exit 0 when they are just two, one with the player's chip and one free within two steps."""
    shots = [Shot(path) for path in shot_paths]
    _, cells = read_dump(dump_path)
    points, pitch = cells3d(dump_path)
    hue_of = HUES[player]
    square, round_ = int(pitch * 0.43), pitch * 0.45
    corners = [(dx, dy) for dy in range(-square, square + 1, 2) for dx in range(-square, square + 1, 2)
               if dx * dx + dy * dy >= round_ * round_]
    swing = {}
    for place, (x, y) in points.items():
        levels = []
        for shot in shots:
            scores = []
            for dx, dy in corners:
                rgb = shot.rgb(x + dx, y + dy)
                channels = (rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)
                low = min(channels)
                scores.append(sum((v - low) * h for v, h in zip(channels, hue_of)))
            levels.append(sorted(scores)[len(scores) // 2])
        swing[place] = max(levels) - min(levels)
    typical = sorted(swing.values())[len(swing) // 2]
    lit = sorted(place for place, value in swing.items() if value >= max(6.0, 4 * typical))
    owners = sorted((cells[r - 1][c - 1], (c, r)) for c, r in lit)
    if len(lit) != 2 or [o for o, _ in owners] != ['0', str(player)]:
        print('cells that pulse: %s' % ' '.join('%d,%d' % place for place in lit))
        return 1
    (tc, tr), (fc, fr) = owners[0][1], owners[1][1]
    if max(abs(tc - fc), abs(tr - fr)) > 2:
        print('%d,%d and %d,%d are no move' % (fc, fr, tc, tr))
        return 1
    print('hinted: %d,%d to %d,%d' % (fc, fr, tc, tr))
    return 0


def framed(shot_path, player):
    """How many cells carry a frame in the player's colour just inside their edge (the last move, a hint)."""
    shot = Shot(shot_path)
    place = locate(shot)
    if place is None:
        return 0
    x0, y0, s = place
    count = 0
    for r in range(9):
        for c in range(11):
            x, y = x0 + c * s, y0 + r * s
            if y + s < shot.height and shot.rgb(x + 2, y + s // 2) == PLAYERS[player] == shot.rgb(x + s // 2, y + 2):
                count += 1
    return count


def targets(shot_path, dump_path, player, col, row):
    """With "Symbols": every free cell next to the chip taken at (col, row) has a dot in the player's colour in its
    middle, every free cell two steps away a ring (its middle the grey of the jump mark)."""
    shot = Shot(shot_path)
    _, cells = read_dump(dump_path)
    x0, y0, s = locate(shot)
    wrong = []
    for dr in range(-2, 3):
        for dc in range(-2, 3):
            c, r = col - 1 + dc, row - 1 + dr
            if (dc, dr) == (0, 0) or not (0 <= r < len(cells) and 0 <= c < len(cells[0])) or cells[r][c] != '0':
                continue
            cx, cy = x0 + c * s + (s - 1) // 2, y0 + r * s + (s - 1) // 2
            jump = max(abs(dc), abs(dr)) == 2
            middle, ring = shot.rgb(cx, cy), shot.rgb(cx + max(4, s // 3) - 1, cy)
            ok = (middle == 0x808080 and ring == PLAYERS[player]) if jump else middle == PLAYERS[player]
            if not ok:
                wrong.append('%d,%d (%s): middle %06x, ring %06x' % (c + 1, r + 1, 'jump' if jump else 'clone',
                                                                      middle, ring))
    if wrong:
        print('; '.join(wrong))
        return 1
    print('targets of %d,%d marked' % (col, row))
    return 0


def where(shot_path, col, row):
    """The screen point of a cell's middle, for a click."""
    x0, y0, s = locate(Shot(shot_path))
    print(x0 + (col - 1) * s + s // 2, y0 + (row - 1) * s + s // 2)
    return 0


def lit(shot_path, x, y, w, h):
    shot = Shot(shot_path)
    print(sum(1 for yy in range(y, y + h) for xx in range(x, x + w) if shot.rgb(xx, yy) & 0xE0E0E0))
    return 0


if __name__ == '__main__':
    command, args = sys.argv[1], sys.argv[2:]
    if command == 'check':
        sys.exit(check(*args))
    if command == 'check3d':
        sys.exit(check3d(*args))
    if command == 'hinted3d':
        sys.exit(hinted3d(args[0], int(args[1]), args[2:]))
    if command == 'framed':
        print(framed(args[0], int(args[1])))
        sys.exit(0)
    if command == 'targets':
        sys.exit(targets(args[0], args[1], *map(int, args[2:5])))
    if command == 'where':
        sys.exit(where(args[0], int(args[1]), int(args[2])))
    if command == 'board':
        sys.exit(0 if locate(Shot(args[0])) else 1)
    if command == 'png':
        Shot(args[0]).png(args[1])
        sys.exit(0)
    if command == 'lit':
        sys.exit(lit(args[0], *map(int, args[1:5])))
    raise SystemExit(__doc__)
