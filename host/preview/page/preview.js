'use strict';
// The live page: draws what the host answers, and asks again whenever the host says the suite
// or the extension changed.

const controls = document.getElementById('controls');
const statusLine = document.getElementById('status');
const frameSection = document.getElementById('frame');
const previewsSection = document.getElementById('previews');
const variantsForm = document.getElementById('variants-form');
const variantsSection = document.getElementById('variants');
const spanForm = document.getElementById('span');
const scrubber = document.getElementById('scrubber');
const stepSection = document.getElementById('step');
const noticesFooter = document.getElementById('notices');

const kVariantNames = { appearance: 'Light and dark', textSize: 'Every text size',
                        locale: 'Each locale' };

let available = {};
let frameRequest = 0;
let variantsRequest = 0;
let timelineSteps = [];
const openTrees = new Set();
// The entry each card shows, by its widget, family and source, kept from frame to frame.
const onScreen = new Map();
// What every picture shares, from the latest answer of each kind, said once in the footer.
const notices = { frame: [], variants: [], timeline: [] };

function settingsQuery() {
  const query = new URLSearchParams();
  for (const element of controls.elements) {
    if (element.name && available[element.name]) query.set(element.name, element.value);
  }
  return query;
}

function element(tag, attributes, ...children) {
  const made = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) made.setAttribute(key, value);
  for (const child of children) made.append(child);
  return made;
}

function showNotices() {
  const all = [...new Set([...notices.frame, ...notices.variants, ...notices.timeline])];
  noticesFooter.replaceChildren();
  if (all.length === 0) return;
  const list = element('ul', {});
  for (const notice of all) list.append(element('li', {}, notice));
  noticesFooter.append(element('p', {}, 'True of every picture on this page:'), list);
}

function notesList(notes) {
  const list = element('ul', { class: 'notes' });
  for (const note of notes) list.append(element('li', {}, note));
  return list;
}

// One drawn entry: its picture (or why there is none), tap URL, notes and tree.
function pictureView(picture, treeId) {
  const view = element('div', { class: 'shown' });
  if (picture.error) {
    view.append(element('div', { class: 'error' }, picture.error));
  } else {
    view.append(element('img', { class: 'picture', src: picture.png, width: picture.width,
                                 height: picture.height, alt: picture.texts.join(' | ') }));
  }
  const caption = element('div', {}, 'tap URL ', element('code', {}, picture.url || 'none'));
  if (picture.notes.length) caption.append(notesList(picture.notes));
  if (picture.tree) {
    const tree = element('pre', { class: 'tree' }, picture.tree);
    const button = element('button', { type: 'button', class: 'show-tree' }, 'Widget tree');
    tree.hidden = !openTrees.has(treeId);
    button.addEventListener('click', () => {
      tree.hidden = !tree.hidden;
      if (tree.hidden) openTrees.delete(treeId); else openTrees.add(treeId);
    });
    caption.append(element('br'), button, tree);
  }
  view.append(caption);
  return view;
}

// The timeline's entries side by side, each with its date; a click puts one on screen.
function stripOf(card, show) {
  const strip = element('ol', { class: 'strip', 'aria-label': 'Timeline entries' });
  card.entries.forEach((entry, index) => {
    const button = element('button', { type: 'button', title: entry.date });
    if (entry.png) {
      button.append(element('img', { src: entry.png, width: Math.round(entry.width / 3),
                                     height: Math.round(entry.height / 3), alt: '' }));
    } else {
      button.append(element('span', { class: 'error' }, 'not drawn'));
    }
    button.append(entry.date.replace('T', ' ').replace(/\.\d+Z$/, 'Z'));
    button.addEventListener('click', () => show(index));
    strip.append(element('li', { 'data-entry': index }, button));
  });
  if (card.entryCount > card.entries.length) {
    strip.append(element('li', { class: 'more' },
                         `and ${card.entryCount - card.entries.length} more`));
  }
  return strip;
}

function cardFigure(card, source) {
  const id = source + ' ' + card.kind + ' ' + card.family;
  const figure = element('figure', { class: 'card', 'data-kind': card.kind,
                                     'data-family': card.family, 'data-source': source });
  const caption = element('figcaption', {}, element('strong', {}, card.displayName), ' ',
                          card.kind + ' ' + card.family);
  if (card.error) {
    figure.append(caption, element('div', { class: 'error' }, card.error));
    return figure;
  }
  const shown = element('div', {});
  const count = element('span', { class: 'count' });
  const strip = stripOf(card, (index) => show(index));
  function show(index) {
    onScreen.set(id, index);
    shown.replaceChildren(pictureView(card.entries[index], id));
    count.textContent = `entry ${index + 1} of ${card.entryCount} on screen`;
    for (const item of strip.querySelectorAll('li[data-entry]')) {
      const current = Number(item.dataset.entry) === index;
      item.classList.toggle('on-screen', current);
      if (current) item.setAttribute('aria-current', 'true'); else item.removeAttribute('aria-current');
    }
  }
  show(Math.min(onScreen.get(id) || 0, card.entries.length - 1));
  caption.append(element('br'), count);
  figure.append(caption, shown, strip);
  return figure;
}

// What the frame could not draw, counted for the status line.
function failures(cards) {
  return cards.filter((card) => card.error || card.entries.some((entry) => entry.error)).length;
}

async function fetchJSON(path, method = 'GET') {
  // What draws is asked for with POST: the host answers no drawing to a link or a picture.
  const response = await fetch(path, { method, cache: 'no-store' });
  const body = await response.json();
  if (!response.ok) throw new Error(body.error || response.statusText);
  return body;
}

function statusOf(frame) {
  if (frame.error) return ['The extension failed', true];
  const cards = [...frame.widgets, ...frame.previews];
  const failed = failures(cards);
  const seed = `seed ${frame.seed}`;
  if (failed === 0) return [`Drawn with ${seed}`, false];
  return [`Drawn with ${seed}, but ${failed} of ${cards.length} could not be drawn: ` +
          'their cards say why', true];
}

async function drawFrame() {
  const request = ++frameRequest;
  statusLine.textContent = 'Drawing…';
  try {
    const frame = await fetchJSON('/api/frame?' + settingsQuery(), 'POST');
    if (request !== frameRequest) return;
    const figures = [];
    if (frame.error) {
      figures.push(element('div', { class: 'error', id: 'extension-error' }, frame.error));
    }
    for (const card of frame.widgets) figures.push(cardFigure(card, 'widgets'));
    frameSection.replaceChildren(...figures);
    const previews = frame.previews.map((card) => cardFigure(card, 'previews'));
    if (frame.previewsError) previews.push(element('p', { class: 'hint' }, frame.previewsError));
    previewsSection.replaceChildren(...previews);
    frameSection.dataset.generation = frame.generation;
    frameSection.dataset.drawn = request;
    fillWidgetChoices(frame);
    notices.frame = frame.notices;
    showNotices();
    const [said, failed] = statusOf(frame);
    statusLine.textContent = said;
    statusLine.classList.toggle('failed', failed);
    drawVariants();
  } catch (failure) {
    if (request !== frameRequest) return;
    frameSection.replaceChildren(element('div', { class: 'error', id: 'extension-error' },
                                         String(failure.message)));
    statusLine.textContent = 'Refused';
    statusLine.classList.add('failed');
  }
}

function fillChoice(select, options) {
  const chosen = select.value;
  const values = options.map(([value]) => value);
  if (values.length === 0 || values.join() === [...select.options].map((o) => o.value).join()) return;
  select.replaceChildren(...options.map(([value, label]) => element('option', { value }, label)));
  if (values.includes(chosen)) select.value = chosen;
}

function fillWidgetChoices(frame) {
  const name = (card) => card.kind + ' ' + card.family;
  fillChoice(spanForm.elements.widget, frame.widgets.map((card) => [name(card), name(card)]));
  fillChoice(variantsForm.elements.widget, [
    ...frame.widgets.map((card) => ['widgets ' + name(card), name(card)]),
    ...frame.previews.map((card) => ['previews ' + name(card), 'preview ' + name(card)]),
  ]);
}

async function drawVariants() {
  const [source, kind, family] = variantsForm.elements.widget.value.split(' ');
  if (!kind) return;
  const request = ++variantsRequest;
  const query = settingsQuery();
  query.set('source', source);
  query.set('kind', kind);
  query.set('family', family);
  query.set('vary', variantsForm.elements.vary.value);
  query.set('locales', variantsForm.elements.locales.value);
  try {
    const answer = await fetchJSON('/api/variants?' + query, 'POST');
    if (request !== variantsRequest) return;
    const figures = answer.variants.map((variant) => element('figure',
        { class: 'variant', 'data-value': variant.value },
        element('figcaption', {}, element('strong', {}, variant.value)),
        pictureView(variant.picture, 'variant ' + variant.value)));
    if (answer.error) figures.unshift(element('div', { class: 'error' }, answer.error));
    variantsSection.replaceChildren(...figures);
    notices.variants = answer.notices;
    showNotices();
  } catch (failure) {
    if (request !== variantsRequest) return;
    variantsSection.replaceChildren(element('div', { class: 'error' }, String(failure.message)));
  }
}

function showStep() {
  const step = timelineSteps[Number(scrubber.value)];
  if (!step) return stepSection.replaceChildren();
  const heading = element('p', {}, `Reload ${step.reload + 1} at ${step.at}, entry ` +
                                   `${step.index + 1} of ${step.count}, dated ${step.picture.date}`);
  stepSection.replaceChildren(heading, element('figure', {}, pictureView(step.picture, 'step')));
}

async function drawTimeline() {
  const [kind, family] = spanForm.elements.widget.value.split(' ');
  if (!kind) return;
  const query = settingsQuery();
  query.set('kind', kind);
  query.set('family', family);
  query.set('hours', spanForm.elements.hours.value);
  if (spanForm.elements.start.value) query.set('start', spanForm.elements.start.value);
  try {
    const timeline = await fetchJSON('/api/timeline?' + query, 'POST');
    timelineSteps = [];
    timeline.reloads.forEach((reload, index) => {
      reload.entries.forEach((picture, entry) => timelineSteps.push(
          { reload: index, at: reload.at, index: entry, count: reload.entries.length, picture }));
    });
    notices.timeline = timeline.notices;
    showNotices();
    if (timeline.error) {
      stepSection.replaceChildren(element('div', { class: 'error' }, timeline.error));
      scrubber.disabled = true;
      return;
    }
    scrubber.max = Math.max(0, timelineSteps.length - 1);
    scrubber.value = Math.min(Number(scrubber.value), Number(scrubber.max));
    scrubber.disabled = timelineSteps.length === 0;
    showStep();
  } catch (failure) {
    stepSection.replaceChildren(element('div', { class: 'error' }, String(failure.message)));
  }
}

function fillControls(described) {
  const fill = (select, values, chosen) => {
    const offered = values.includes(chosen) ? values : [...values, chosen];
    select.replaceChildren(...offered.map((value) => element('option', { value }, value)));
    select.value = chosen;
  };
  fill(controls.elements.device, described.devices, described.defaultDevice);
  fill(controls.elements.os, described.os, described.defaultOS);
  fill(controls.elements.mode, described.modes, described.modes[0]);
  fill(controls.elements.appearance, described.appearances, described.defaultAppearance);
  fill(controls.elements.textSize, described.textSizes, described.defaultTextSize);
  controls.elements.locale.value = described.defaultLocale;
  controls.elements.seed.value = described.defaultSeed;
  spanForm.elements.hours.max = described.maximumHours;
  fillChoice(variantsForm.elements.vary,
             described.variantSettings.map((name) => [name, kVariantNames[name] || name]));
  variantsForm.elements.locales.value = described.variantLocales;
  for (const control of controls.elements) {
    if (!control.name) continue;
    if (!available[control.name]) {
      control.disabled = true;
      control.closest('label').classList.add('pending');
      control.closest('label').title = 'This host cannot draw with this setting yet';
    }
  }
}

function redraw() {
  drawFrame();
  if (timelineSteps.length) drawTimeline();
}

async function start() {
  const described = await fetchJSON('/api/controls');
  available = described.available;
  fillControls(described);
  controls.addEventListener('change', redraw);
  document.getElementById('new-pick').addEventListener('click', () => {
    controls.elements.seed.value = Math.floor(Math.random() * 2 ** 31);
    redraw();
  });
  variantsForm.addEventListener('change', drawVariants);
  variantsForm.addEventListener('submit', (event) => { event.preventDefault(); drawVariants(); });
  spanForm.addEventListener('submit', (event) => { event.preventDefault(); drawTimeline(); });
  scrubber.addEventListener('input', showStep);

  const events = new EventSource('/events');
  events.addEventListener('changed', redraw);
  // A host started again has new pictures to show; the first opening has its own drawing.
  let opened = false;
  events.addEventListener('open', () => {
    if (opened) drawFrame();
    opened = true;
  });
  await drawFrame();
}

start().catch((failure) => { statusLine.textContent = String(failure.message); });
