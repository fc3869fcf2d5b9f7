// Reads the shots' PNGs (8-bit RGB or RGBA, not interlaced: what the show
// writes) into pixels, and measures regions of them.
import { inflateSync } from "node:zlib";

export function decodePng(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error("not a PNG");
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString("ascii", offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
      }
      channels = colour === 2 ? 3 : 4;
    } else if (type === "IDAT") {
      idat.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let c = 0; c < 3; c++) rgb[(y * width + x) * 3 + c] = line[x * channels + c];
    }
    previous = line;
  }
  return new Picture(width, height, rgb);
}

export class Picture {
  constructor(width, height, rgb) {
    this.width = width;
    this.height = height;
    this.rgb = rgb; // top row first
  }

  at(x, y) {
    const p = (y * this.width + x) * 3;
    return [this.rgb[p], this.rgb[p + 1], this.rgb[p + 2]];
  }

  // Share of the pixels of [x0, x1) x [y0, y1) (y from the top) for which
  // test(r, g, b) holds.
  share(x0, y0, x1, y1, test) {
    let hits = 0, all = 0;
    for (let y = y0; y < y1; y++) {
      for (let x = x0; x < x1; x++) {
        const [r, g, b] = this.at(x, y);
        if (test(r, g, b)) hits++;
        all++;
      }
    }
    return all === 0 ? 0 : hits / all;
  }

  // Mean R + G + B over the square of half side `half` around (x, y).
  brightness(x, y, half) {
    let sum = 0, n = 0;
    for (let row = y - half; row <= y + half; row++) {
      for (let column = x - half; column <= x + half; column++) {
        const [r, g, b] = this.at(column, row);
        sum += r + g + b;
        n++;
      }
    }
    return sum / n;
  }
}

export const black = (r, g, b) => r + g + b === 0;
export const lit = (r, g, b) => r + g + b > 30;
