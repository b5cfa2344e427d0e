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
//   hide, show           put another tab in front of the page, or the page back in front; each
//                        prints "page hidden" or "page shown" once the page knows it
//   calls                print "calls <JSON>": what the page asked of the browser since the last
//                        `calls` (tabs opened, the share sheet, the vibrator), none of it done
//   share on|off         whether the next loads have a share sheet (navigator.share)
//   close-share          the player closes the share sheet
//   info-page ADDRESS    the next loads show this information page (`content`: the packed one)
//   audio                print "audio <state of the page's sound>" (none: no sound yet)
//   page-state           print "page-state <JSON>": whether the game's canvas shows, the lines of
//                        text the page shows
//   restart              press the page's restart button and wait for the game to start again
//   wait-content         wait until the content behind the title is in (touches and keys wait
//                        for it on their own)
//
// Usage: node browser_mimi.js --url URL --viewport WIDTHxHEIGHTxRATIO --profile DIR
//                            [--share on|off] [--info-page ADDRESS]   (the first load's, as above)
//                            [--network KBITS:MS]   a network of that many kilobits a second each way
//                                                   and that latency, from the first load on
// A console error or an uncaught exception in the page is printed to standard error and makes the
// exit status 1; so does a failed load, except of the information page's address (its failures are
// a case the game handles), which is printed to standard output.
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
  return { url: read.url, profile: read.profile, width, height, ratio, share: read.share === 'on',
           infoPage: read['info-page'] || null, network: read.network || null };
}


// Runs in the page before any of its scripts. The browser's ways out of the page are recorded in
// window.mimiHostCalls instead of taken: nothing leaves the machine and the test sees each call. The
// information page's address, when given, is written into the packed settings before the game reads
// them, as the desktop tests hand the program another content folder.
function prepareThePage(setup) {
  const calls = [];
  window.mimiHostCalls = calls;
  window.open = (address, target) => {
    const tab = { opener: window };
    calls.push({ call: 'open', address, target, tab });
    return tab;
  };
  navigator.vibrate = (pattern) => {
    calls.push({ call: 'vibrate', pattern });
    return true;
  };
  if (setup.share) {
    navigator.share = (data) => {
      calls.push({ call: 'share', text: data.text });
      return new Promise((closed) => { window.mimiCloseShareSheet = closed; });
    };
  } else {
    delete Navigator.prototype.share;
  }
  if (!setup.infoPage) return;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      if (!value || value.mimiSettingsHooked) return;
      value.mimiSettingsHooked = true;
      const started = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        const file = '/Resources/settings.plist';
        const text = new TextDecoder().decode(value.FS.readFile(file));
        value.FS.writeFile(file, text.replace(/(<key>InfoPageUrl<\/key>\s*<string>)[^<]*/, '$1' + setup.infoPage));
        return started.apply(this, arguments);
      };
    },
  });
}

class BrowserRun {
  constructor(settings) {
    this.settings = settings;
    this.errors = 0;
    this.setup = { share: settings.share, infoPage: settings.infoPage };
  }

  async prepareNextLoads() {
    if (this.prepared) await this.page.removeScriptToEvaluateOnNewDocument(this.prepared.identifier);
    this.prepared = await this.page.evaluateOnNewDocument(prepareThePage, this.setup);
  }

  async start() {
    const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=document-user-activation-required'];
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
      const from = message.location().url || '';
      if (message.type() === 'error' && this.setup.infoPage && from.startsWith(this.setup.infoPage)) {
        process.stdout.write('browser: ' + message.text() + '\n');
      } else if (message.type() === 'error') this.error('console error: ' + message.text());
      else if (message.type() === 'log') process.stdout.write(message.text() + '\n');
    });
    this.page.on('pageerror', (error) => this.error('uncaught: ' + error.message));
    await this.prepareNextLoads();
    if (this.settings.network) {
      const [kbits, latency] = this.settings.network.split(':').map(Number);
      const bytes = (kbits * 1000) / 8;
      await this.page.emulateNetworkConditions({ download: bytes, upload: bytes, latency });
    }
    await this.page.goto(this.settings.url);
    await this.waitForGame();
  }

  error(text) {
    this.errors += 1;
    process.stderr.write('browser: ' + text + '\n');
  }

  async waitForGame() {
    this.contentIn = false;
    await this.until(() => window.Module && window.Module.calledRun);
  }

  // Runs `fn(arg)` in the page as one of its own scripts. Puppeteer's evaluate would count as the
  // player's gesture, and a page the player has touched may play sound: only the script's touches,
  // keys and back presses may count as the player's.
  async evaluate(fn, arg) {
    const answer = await this.cdp.send('Runtime.evaluate', {
      expression: '(' + fn.toString() + ')(' + JSON.stringify(arg === undefined ? null : arg) + ')',
      awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (answer.exceptionDetails) {
      const thrown = answer.exceptionDetails.exception;
      throw new Error('in the page: ' + (thrown ? thrown.description : answer.exceptionDetails.text));
    }
    return answer.result.value;
  }

  // Waits until `fn` holds in the page, asking every 50 ms (also while the page is hidden or loads).
  async until(fn) {
    const end = Date.now() + START_GUARD_MS;
    for (;;) {
      let failure = null;
      try {
        if (await this.evaluate(fn)) return;
      } catch (error) {
        failure = error;
      }
      if (Date.now() > end) throw failure || new Error('never true: ' + fn.toString());
      await new Promise((wake) => setTimeout(wake, 50));
    }
  }

  // A design point (origin lower left, y up) in the page's CSS pixels, letterboxed as the game does.
  toPage(x, y) {
    const scale = Math.min(this.settings.width / FRAME_WIDTH, this.settings.height / FRAME_HEIGHT);
    const left = (this.settings.width - FRAME_WIDTH * scale) / 2;
    const top = (this.settings.height - FRAME_HEIGHT * scale) / 2;
    return { x: left + x * scale, y: top + (FRAME_HEIGHT - y) * scale, scale, left, top };
  }

  // The page holds the player's input back until the content behind the title is in; the script
  // waits for that as a player waits for the loading line to go.
  async waitForContent() {
    if (this.contentIn) return;
    await this.until(() => window.Module.mimiContentReady === true);
    this.contentIn = true;
  }

  async touch(type, x, y) {
    await this.waitForContent();
    const point = this.toPage(x, y);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  // Waits until the game's clock has moved on `seconds`: the game advances by the time between two
  // of the page's frames, at most 0.1 s a frame, so on a slow machine its clock falls behind the
  // real one and the script waits as long as the game needs.
  async wait(seconds) {
    await this.evaluate((ms) => new Promise((done) => {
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
    await this.evaluate((n) => new Promise((done) => {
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
    const data = await this.evaluate((file) => {
      const bytes = window.Module.FS.readFile('/saves/' + file);
      let text = '';
      bytes.forEach((b) => { text += String.fromCharCode(b); });
      return btoa(text);
    }, name);
    process.stdout.write('save ' + name + ' ' + data + '\n');
  }

  async measureFps(seconds) {
    const fps = await this.evaluate((ms) => new Promise((done) => {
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

  async hide() {
    this.inFront = await this.browser.newPage();
    await this.inFront.bringToFront();
    await this.until(() => document.visibilityState === 'hidden');
    process.stdout.write('page hidden\n');
  }

  async show() {
    await this.page.bringToFront();
    await this.until(() => document.visibilityState === 'visible');
    await this.inFront.close();
    process.stdout.write('page shown\n');
  }

  async printCalls() {
    const calls = await this.evaluate(() => window.mimiHostCalls.splice(0).map((call) => {
      const seen = Object.assign({}, call);
      if (call.tab) seen.tab = call.tab.opener === null ? 'opener cut' : 'opener kept';
      return seen;
    }));
    process.stdout.write('calls ' + JSON.stringify(calls) + '\n');
  }

  async printPageState() {
    const state = await this.evaluate(() => ({
      canvas: document.getElementById('canvas').getClientRects().length > 0,
      text: document.body.innerText.split('\n').map((line) => line.trim()).filter(Boolean),
    }));
    process.stdout.write('page-state ' + JSON.stringify(state) + '\n');
  }

  async restart() {
    const restarted = this.page.waitForNavigation();
    await this.page.tap('#restart');
    await restarted;
    await this.waitForGame();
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
      case 'key':
        await this.waitForContent();
        await this.page.keyboard.press('Escape');
        break;
      case 'back':
        await this.waitForContent();
        await this.evaluate(() => history.back());
        break;
      case 'screenshot': await this.screenshot(rest[0]); break;
      case 'reload':
        await this.page.reload();
        await this.waitForGame();
        break;
      case 'offline': await this.page.setOfflineMode(rest[0] === 'on'); break;
      case 'wait-offline-copy':
        await this.until(() => navigator.serviceWorker.controller !== null);
        break;
      case 'wait-saved':
        await this.until(() => window.Module.mimiSavesCopied > 0 && !window.Module.mimiSavesPending);
        break;
      case 'hide': await this.hide(); break;
      case 'show': await this.show(); break;
      case 'calls': await this.printCalls(); break;
      case 'share':
        this.setup.share = rest[0] === 'on';
        await this.prepareNextLoads();
        break;
      case 'close-share': await this.evaluate(() => window.mimiCloseShareSheet()); break;
      case 'info-page':
        this.setup.infoPage = rest[0] === 'content' ? null : rest[0];
        await this.prepareNextLoads();
        break;
      case 'audio':
        process.stdout.write('audio ' + await this.evaluate(() => {
          const sound = window.Module.SDL2 && window.Module.SDL2.audioContext;
          return sound ? sound.state : 'none';
        }) + '\n');
        break;
      case 'page-state': await this.printPageState(); break;
      case 'restart': await this.restart(); break;
      case 'wait-content': await this.waitForContent(); break;
      case 'read-save': await this.readSave(rest[0]); break;
      case 'measure-fps': await this.measureFps(n[0]); break;
      case 'measure-bare-fps': await this.measureBareFps(n[0]); break;
      case 'timing':
        process.stdout.write('timing ' + Math.round(await this.evaluate(() => performance.now())) + '\n');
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
