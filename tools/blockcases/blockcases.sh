#!/usr/bin/env bash
# Writes the DXF drawings that measure how the DXF plug-in places blocks that
# nest, place each other or place themselves, for scripts/openbench.sh and
# /usr/bin/time -v:
#
#   tools/blockcases/blockcases.sh FOLDER
#
# tree.dxf        six blocks, each of 10 lines placing the next twice, the
#                 first placed 300 times: 189,000 lines
# tree-loop.dxf   the same, the deepest block also placing itself once
# diamond.dxf     a ladder of 20 blocks of 10 lines, each placing the next
#                 two (a lattice of diamonds), the first placed once
# diamond-loop.dxf the same, the last block placing the first
# self.dxf        one block of a line and 10,000 references to itself, placed
#                 10,000 times
# pair.dxf        block P of a line placing Q 700 times, Q of a line placing
#                 P, P placed 700 times
# chain.dxf       260 blocks of a line, each placing the next and 5,000 times a
#                 block no file defines, every one placed once
# site-1900.dxf   a tree block of 300 lines placed 1,900 times: 570,000 lines
# site-3000.dxf   the same placed 3,000 times: 900,000 lines
# chain-400.dxf   400 blocks of a line, each placing the next, every one
#                 placed once: 23,920 lines within the nesting limit
# bomb.dxf        64 blocks, each placing the next twice, the first placed
#                 once: more than any memory holds
# hatch-bomb.dxf  a block of one solid 4-vertex hatch placed 1,000 x 1,000
#                 times by two blocks, that placed 8 times: 8,000,000 hatches
# line-bomb.dxf   the same with one line for the hatch
# polyline-bomb.dxf a block of 100 polylines of 100,000 vertices placed 20
#                 times: 200,000,000 vertices
# long-polyline-bomb.dxf a polyline of 1,000,000 vertices placed 80 times
# hatch-vertex-bomb.dxf a solid hatch of 100,000 vertices placed 800 times
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
folder="$1"
mkdir -p "$folder"

awk -v folder="$folder" '
function block(name) { printf "  0\nBLOCK\n  2\n%s\n 70\n0\n 10\n0\n 20\n0\n", name > out }
function endblock() { printf "  0\nENDBLK\n" > out }
function line(x) { printf "  0\nLINE\n  8\n0\n 10\n%d\n 20\n0\n 11\n%d\n 21\n1\n", x, x > out }
function insert(name, x, y) { printf "  0\nINSERT\n  8\n0\n  2\n%s\n 10\n%d\n 20\n%d\n", name, x, y > out }
# The shortest reference a writer may give: the block name alone.
function reference(name) { printf "0\nINSERT\n2\n%s\n", name > out }
function blocks() { printf "  0\nSECTION\n  2\nBLOCKS\n" > out }
function entities() { printf "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" > out }
function end() { printf "  0\nENDSEC\n  0\nEOF\n" > out; close(out) }

function tree(loop,    i, j) {
  out = folder "/" (loop ? "tree-loop.dxf" : "tree.dxf")
  blocks()
  for (i = 0; i < 6; ++i) {
    block("T" i)
    for (j = 0; j < 10; ++j) line(j)
    if (i < 5) { insert("T" (i + 1), 0, 0); insert("T" (i + 1), 20, 0) }
    else if (loop) insert("T5", 0, 5)
    endblock()
  }
  entities()
  for (i = 0; i < 300; ++i) insert("T0", 50 * (i % 20), 50 * int(i / 20))
  end()
}

function diamond(loop,    i, j) {
  out = folder "/" (loop ? "diamond-loop.dxf" : "diamond.dxf")
  blocks()
  for (i = 0; i < 20; ++i) {
    block("D" i)
    for (j = 0; j < 10; ++j) line(j)
    if (i + 1 < 20) insert("D" (i + 1), 1, 0)
    if (i + 2 < 20) insert("D" (i + 2), 0, 1)
    if (i == 19 && loop) insert("D0", 0, 0)
    endblock()
  }
  entities()
  insert("D0", 0, 0)
  end()
}

function self(    i) {
  out = folder "/self.dxf"
  blocks()
  block("S")
  line(0)
  for (i = 0; i < 10000; ++i) reference("S")
  endblock()
  entities()
  for (i = 0; i < 10000; ++i) reference("S")
  end()
}

function pair(    i) {
  out = folder "/pair.dxf"
  blocks()
  block("P")
  line(0)
  for (i = 0; i < 700; ++i) reference("Q")
  endblock()
  block("Q")
  line(1)
  reference("P")
  endblock()
  entities()
  for (i = 0; i < 700; ++i) reference("P")
  end()
}

function chain(    i, j) {
  out = folder "/chain.dxf"
  blocks()
  for (i = 0; i < 260; ++i) {
    block("C" i)
    line(0)
    if (i + 1 < 260) insert("C" (i + 1), 1, 1)
    for (j = 0; j < 5000; ++j) reference("M")
    endblock()
  }
  entities()
  for (i = 0; i < 260; ++i) insert("C" i, 0, 2 * i)
  end()
}

# A tree of 300 lines around its trunk, as a site plan places it.
function site(placements,    i) {
  out = folder "/site-" placements ".dxf"
  blocks()
  block("TREE")
  for (i = 0; i < 300; ++i)
    printf "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n%.4f\n 21\n%.4f\n", \
      2 * cos(i * 0.0209), 2 * sin(i * 0.0209) > out
  endblock()
  entities()
  for (i = 0; i < placements; ++i) insert("TREE", 10 * (i % 50), 10 * int(i / 50))
  end()
}

function chain400(    i) {
  out = folder "/chain-400.dxf"
  blocks()
  for (i = 0; i < 400; ++i) {
    block("C" i)
    line(i)
    if (i + 1 < 400) insert("C" (i + 1), 0, 1)
    endblock()
  }
  entities()
  for (i = 0; i < 400; ++i) insert("C" i, 0, 2 * i)
  end()
}

function bomb(    i) {
  out = folder "/bomb.dxf"
  blocks()
  for (i = 0; i < 64; ++i) {
    block("B" i)
    insert("B" (i + 1), 0, 0)
    insert("B" (i + 1), 1, 0)
    endblock()
  }
  block("B64")
  line(0)
  endblock()
  entities()
  insert("B0", 0, 0)
  end()
}

# A solid hatch of one polyline loop of n vertices round a circle of the
# radius, laid out as writers lay it out.
function hatch(n, radius,    i) {
  printf "  0\nHATCH\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n" > out
  printf "  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n%d\n", n > out
  for (i = 0; i < n; ++i)
    printf " 10\n%.3f\n 20\n%.3f\n", radius * cos(6.2831853 * i / n), radius * sin(6.2831853 * i / n) > out
  printf " 97\n0\n 75\n0\n 76\n1\n 98\n0\n" > out
}

# An open polyline of n vertices zigzagging along x.
function polyline(n,    i) {
  printf "  0\nLWPOLYLINE\n  8\n0\n 90\n%d\n 70\n0\n", n > out
  for (i = 0; i < n; ++i) printf " 10\n%d\n 20\n%d\n", i % 1000, (i % 2) + 2 * int(i / 1000) > out
}

# The leaf L placed 1,000 x 1,000 times by two blocks, that placed 8 times.
function grid(name, kind,    i) {
  out = folder "/" name
  blocks()
  block("L")
  if (kind == "hatch") hatch(4, 0.4); else line(0)
  endblock()
  block("ROW")
  for (i = 0; i < 1000; ++i) insert("L", i, 0)
  endblock()
  block("GRID")
  for (i = 0; i < 1000; ++i) insert("ROW", 0, i)
  endblock()
  entities()
  for (i = 0; i < 8; ++i) insert("GRID", 1100 * i, 0)
  end()
}

function polylines(    i) {
  out = folder "/polyline-bomb.dxf"
  blocks()
  block("V")
  polyline(100000)
  endblock()
  block("P")
  for (i = 0; i < 100; ++i) insert("V", 0, 200 * i)
  endblock()
  entities()
  for (i = 0; i < 20; ++i) insert("P", 1100 * i, 0)
  end()
}

function longPolylines(    i) {
  out = folder "/long-polyline-bomb.dxf"
  blocks()
  block("W")
  polyline(1000000)
  endblock()
  entities()
  for (i = 0; i < 80; ++i) insert("W", 0, 2100 * i)
  end()
}

function hatchVertices(    i) {
  out = folder "/hatch-vertex-bomb.dxf"
  blocks()
  block("G")
  hatch(100000, 10)
  endblock()
  entities()
  for (i = 0; i < 800; ++i) insert("G", 25 * (i % 40), 25 * int(i / 40))
  end()
}

BEGIN {
  tree(0); tree(1); diamond(0); diamond(1); self(); pair(); chain()
  site(1900); site(3000); chain400(); bomb()
  grid("hatch-bomb.dxf", "hatch"); grid("line-bomb.dxf", "line")
  polylines(); longPolylines(); hatchVertices()
}
'
ls -l "$folder"
