// Plays the web build in Debian's chromium the way `mimi --headless --script -` plays the desktop
// program: script lines on standard input, the game's log on standard output, one line each. The
// page keeps its own frame pace: `wait` waits for that much of the game's time (see `wait`),
// `frames N` for N of the page's frames, touches are the browser's touch events on a phone-sized viewport, `key back` is Escape.
//
// Lines of its own, for what only a browser has:
//   back                 the browser's back button
//   reload               reload the page, then wait for the game to start again
//   offline on|off       cut or restore the page's network
//   wait-offline-copy    wait until the service worker controls the page and keeps the game
//   wait-saved           wait until the last save has been copied to IndexedDB
//   read-save NAME       print "save NAME <base64>" of a file of the saves folder
//   measure-fps SECONDS  print "fps <frames per second>" of the page over that time
//   measure-bare-fps SECONDS  the same for a bare page that only clears a canvas of the same size
//                        with WebGL every frame, in another tab of the same browser
//   timing               print "timing <milliseconds since the page's navigation began>"
//
// Usage: node browser_mimi.js --url URL --viewport WIDTHxHEIGHTxRATIO --profile DIR
// A console error or an uncaught exception in the page is printed to standard error and makes the
// exit status 1.
'use strict';

const readline = require('readline');
const puppeteer = require('puppeteer-core');

const FRAME_WIDTH = 640;
const FRAME_HEIGHT = 1136;
const START_GUARD_MS = 120000;

function options() {
  const args = process.argv.slice(2);
  const read = {};
  for (let i = 0; i < args.length; i += 2) read[args[i].replace(/^--/, '')] = args[i + 1];
  const [width, height, ratio] = read.viewport.split('x').map(Number);
  return { url: read.url, profile: read.profile, width, height, ratio };
}


class BrowserRun {
  constructor(settings) {
    this.settings = settings;
    this.errors = 0;
  }

  async start() {
    const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    this.browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: this.settings.profile,
      args,
    });
    this.page = (await this.browser.pages())[0] || (await this.browser.newPage());
    await this.page.setViewport({
      width: this.settings.width, height: this.settings.height, deviceScaleFactor: this.settings.ratio,
      isMobile: true, hasTouch: true,
    });
    this.cdp = await this.page.createCDPSession();
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.error('console error: ' + message.text());
      else if (message.type() === 'log') process.stdout.write(message.text() + '\n');
    });
    this.page.on('pageerror', (error) => this.error('uncaught: ' + error.message));
    await this.page.goto(this.settings.url);
    await this.waitForGame();
  }

  error(text) {
    this.errors += 1;
    process.stderr.write('browser: ' + text + '\n');
  }

  async waitForGame() {
    await this.page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: START_GUARD_MS });
  }

  // A design point (origin lower left, y up) in the page's CSS pixels, letterboxed as the game does.
  toPage(x, y) {
    const scale = Math.min(this.settings.width / FRAME_WIDTH, this.settings.height / FRAME_HEIGHT);
    const left = (this.settings.width - FRAME_WIDTH * scale) / 2;
    const top = (this.settings.height - FRAME_HEIGHT * scale) / 2;
    return { x: left + x * scale, y: top + (FRAME_HEIGHT - y) * scale, scale, left, top };
  }

  async touch(type, x, y) {
    const point = this.toPage(x, y);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  // Waits until the game's clock has moved on `seconds`: the game advances by the time between two
  // of the page's frames, at most 0.1 s a frame, so on a slow machine its clock falls behind the
  // real one and the script waits as long as the game needs.
  async wait(seconds) {
    await this.page.evaluate((ms) => new Promise((done) => {
      let passed = 0;
      let last = null;
      function tick(now) {
        if (last !== null) passed += Math.min(now - last, 100);
        last = now;
        if (passed >= ms) done(); else requestAnimationFrame(tick);
      }
      requestAnimationFrame(tick);
    }), seconds * 1000);
  }

  // Waits until the page has drawn `count` frames after the events sent so far: the game polls its
  // events once a frame, so a touch and its release never share a frame.
  async frames(count) {
    await this.page.evaluate((n) => new Promise((done) => {
      let left = n + 1;
      function tick() {
        left -= 1;
        if (left <= 0) done(); else requestAnimationFrame(tick);
      }
      requestAnimationFrame(tick);
    }), count);
  }

  async drag(x1, y1, x2, y2, seconds) {
    const steps = Math.max(1, Math.round(seconds * 60));
    await this.touch('touchStart', x1, y1);
    for (let k = 1; k <= steps; k += 1) {
      await this.frames(1);
      await this.touch('touchMove', x1 + ((x2 - x1) * k) / steps, y1 + ((y2 - y1) * k) / steps);
    }
    await this.frames(1);
    await this.touch('touchEnd', x2, y2);
    await this.frames(1);
  }

  async screenshot(path) {
    const frame = this.toPage(0, FRAME_HEIGHT);
    // Only the game's frame, bars left out, at the frame's own size.
    await this.page.screenshot({
      path,
      clip: { x: frame.left, y: frame.top, width: FRAME_WIDTH * frame.scale, height: FRAME_HEIGHT * frame.scale,
              scale: 1 / (frame.scale * this.settings.ratio) },
    });
  }

  async readSave(name) {
    const data = await this.page.evaluate((file) => {
      const bytes = window.Module.FS.readFile('/saves/' + file);
      let text = '';
      bytes.forEach((b) => { text += String.fromCharCode(b); });
      return btoa(text);
    }, name);
    process.stdout.write('save ' + name + ' ' + data + '\n');
  }

  async measureFps(seconds) {
    const fps = await this.page.evaluate((ms) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      function tick(now) {
        frames += 1;
        if (now - start < ms) requestAnimationFrame(tick); else done((frames * 1000) / (now - start));
      }
      requestAnimationFrame(tick);
    }), seconds * 1000);
    process.stdout.write('fps ' + fps.toFixed(1) + '\n');
  }

  async measureBareFps(seconds) {
    const bare = await this.browser.newPage();
    await bare.setViewport(this.page.viewport());
    await bare.setContent('<body style="margin:0"><canvas style="width:100vw;height:100vh;display:block"></canvas>');
    const fps = await bare.evaluate((ms) => new Promise((done) => {
      const canvas = document.querySelector('canvas');
      canvas.width = innerWidth * devicePixelRatio;
      canvas.height = innerHeight * devicePixelRatio;
      const gl = canvas.getContext('webgl');
      let frames = 0;
      const start = performance.now();
      function tick(now) {
        gl.clearColor(frames % 2, 0.5, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        frames += 1;
        if (now - start < ms) requestAnimationFrame(tick); else done((frames * 1000) / (now - start));
      }
      requestAnimationFrame(tick);
    }), seconds * 1000);
    await bare.close();
    await this.page.bringToFront();
    process.stdout.write('bare-fps ' + fps.toFixed(1) + '\n');
  }

  async carryOut(line) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length) return true;
    const [command, ...rest] = words;
    const n = rest.map(Number);
    switch (command) {
      case 'wait': await this.wait(n[0]); break;
      case 'frames': await this.frames(n[0]); break;
      case 'down': await this.touch('touchStart', n[0], n[1]); break;
      case 'move': await this.touch('touchMove', n[0], n[1]); break;
      case 'up': await this.touch('touchEnd', n[0], n[1]); break;
      case 'tap':
        await this.touch('touchStart', n[0], n[1]);
        await this.frames(1);
        await this.touch('touchEnd', n[0], n[1]);
        await this.frames(1);
        break;
      case 'drag': await this.drag(n[0], n[1], n[2], n[3], n[4]); break;
      case 'key': await this.page.keyboard.press('Escape'); break;
      case 'back': await this.page.evaluate(() => history.back()); break;
      case 'screenshot': await this.screenshot(rest[0]); break;
      case 'reload':
        await this.page.reload();
        await this.waitForGame();
        break;
      case 'offline': await this.page.setOfflineMode(rest[0] === 'on'); break;
      case 'wait-offline-copy':
        await this.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: START_GUARD_MS });
        break;
      case 'wait-saved':
        await this.page.waitForFunction(() => window.Module.mimiSavesCopied > 0 && !window.Module.mimiSavesPending,
          { timeout: START_GUARD_MS });
        break;
      case 'read-save': await this.readSave(rest[0]); break;
      case 'measure-fps': await this.measureFps(n[0]); break;
      case 'measure-bare-fps': await this.measureBareFps(n[0]); break;
      case 'timing':
        process.stdout.write('timing ' + Math.round(await this.page.evaluate(() => performance.now())) + '\n');
        break;
      case 'depth': case 'clock': break;
      case 'quit': return false;
      default: this.error('unknown script line: ' + line);
    }
    return true;
  }
}

async function main() {
  const run = new BrowserRun(options());
  let status = 0;
  try {
    await run.start();
    const lines = readline.createInterface({ input: process.stdin });
    for await (const line of lines) {
      if (!(await run.carryOut(line))) break;
    }
  } catch (error) {
    run.error(String(error.stack || error));
  } finally {
    if (run.browser) await run.browser.close();
  }
  if (run.errors) status = 1;
  process.exit(status);
}

main();
