#!/usr/bin/env python3
"""Reads the flat board back from a screenshot of the window (an XWD file from `xwd -root`) and checks it against
the position the game wrote to its board dump (KUVEK_BOARD_DUMP).

  screen_board.py check SHOT.xwd DUMP          exit 0 when every cell shows the dump's owner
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
